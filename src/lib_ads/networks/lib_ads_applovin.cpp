/*
 * Connects AppLovin to the common network slots, with a zone that may be left out of every load,
 * show and readiness call. `start` sends consent and then the test mode before it listens for
 * events. The test panel changes its buttons with the `applovin_max` setting.
 */
#include "lib_ads/networks/network.h"
#include "lib_ads/networks/networks.h"

namespace kettle::ads {
namespace {

// The plugin says "displayed" where the common map says "opened"; the row's report and action stay
// the same. "show_video_cancelled" takes the place of "show_video_aborted" and likewise ends
// playback without success.
const EventMap kEvents = frame_events()
                             .rename(Kind::Interstitial, "opened", "displayed")
                             .without(Kind::Banner)
                             .without(Kind::Rewarded, "show_video_aborted")
                             .with(kRewardedCancelled);

// AppLovin takes a zone with every call, and also does without one.
class AppLovin : public Network {
public:
    explicit AppLovin(const AdapterContext& context)
        : Network(context, {.key = "applovin", .eventName = "ApplovinEvent", .events = kEvents}) {
        offer(Slot::LoadInterstitial, {.with = {Arg::SidIfAny}});
        offer(Slot::ShowInterstitial, {.with = {Arg::SidIfAny}});
        offer(Slot::LoadRewarded, {.with = {Arg::SidIfAny}});
        offer(Slot::ShowRewarded, {.with = {Arg::SidIfAny}, .otherwise = "Rewarded not ready"});
        offerReadiness({.with = {Arg::SidIfAny}});
    }

private:
    // The parameters go unused because init carries no ids, only the consent values; zones come
    // with the later calls.
    void start(const InitParams& /*params*/) override {
        report("init");
        plugin.call("init", lib_ads_utils.gdpr_consent, lib_ads_utils.gdpr_request);
        plugin.call("set_test_mode", settings.ads_test_mode);
        listen();
    }

    Panel panel(const TestParams& params) override {
        const Hook& interstitial = params.interstitial_params;
        const Hook& rewarded = params.rewarded_video_params;
        // The hooks are captured by value, since the buttons are pressed after `params` may have
        // gone.
        const auto interstitialReady = [this, interstitial] {
            // A hook without a zone sends null, which asks about the ad loaded with no zone.
            const bool ready = plugin.ask("is_interstitial_loaded", orNull(interstitial.sid));
            inform("interstitial_ready", json::textForm(logged("interstitial ready: ", ready)));
        };
        const auto rewardedReady = [this, rewarded] {
            // Goes through the common readiness check declared in the constructor, not straight to
            // the plugin as the interstitial button does.
            inform("rewarded_ready",
                   json::textForm(logged("video ready: ", is_rewarded_video_ready(rewarded))));
        };
        // Decides which buttons are present: when true, both "NO zone" buttons disappear and
        // "Mediation Debugger" appears; when false, it is the other way round.
        const bool max = settings.applovin_max;
        return {
            .firstButtonY = 0,
            .sections = {
                {{"Init", starts()}},
                interstitialButtons(interstitial) + Section{{"is Interstitial Ready", interstitialReady},
                                                            {.label = "Load interstitial NO zone",
                                                             .action = runs(load_interstitial),
                                                             .present = !max}},
                {{"Load Rewarded", runs(load_rewarded_video, rewarded)},
                 {"Show Rewarded", runs(show_rewarded_video, rewarded)},
                 {"is Rewarded Ready", rewardedReady},
                 {.label = "Load Rewarded NO zone", .action = runs(load_rewarded_video), .present = !max}},
                {{.label = "Mediation Debugger", .action = calls("show_mediation_debugger"), .present = max}},
            }};
    }
};

}  // namespace

std::unique_ptr<Adapter> makeAppLovin(const AdapterContext& context) {
    return std::make_unique<AppLovin>(context);
}

}  // namespace kettle::ads
