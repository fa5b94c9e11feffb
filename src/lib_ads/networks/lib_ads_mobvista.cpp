#include "frame/frame.h"
#include "lib_ads/networks/network.h"
#include "lib_ads/networks/networks.h"

namespace kettle::ads {
namespace {

// Mobvista; its rewarded show names the reward, the hook's `tid`, before the unit.
class Mobvista : public Network {
public:
    explicit Mobvista(const AdapterContext& context)
        : Network(context, {.key = "mobvista",
                            .eventName = "MobvistaEvent",
                            .events = frame_events().without(Kind::Banner),
                            .dumpName = "MOBVISTA NATIVE"}) {
        offer(Slot::LoadInterstitial, {.with = {Arg::Sid}});
        offer(Slot::ShowInterstitial);
        offer(Slot::LoadVideo, {.with = {Arg::Sid}});
        offer(Slot::ShowVideo, {.returns = Returns::PluginLoaded});
        offer(Slot::LoadRewarded, {.with = {Arg::Sid}});
        offer(Slot::ShowRewarded, {.with = {Arg::Tid, Arg::Sid}});
        offerReadiness({.with = {Arg::Sid}});
        hearSystemEvents();
    }

private:
    void start(const InitParams& params) override {
        report("init");
        if (params.pid) {
            plugin.call("init", *params.pid, settings.mobvista_app_key, lib_ads_utils.gdpr_consent,
                        lib_ads_utils.gdpr_request);
        }
        listen();
    }

    Panel panel(const TestParams& params) override {
        frame.utils.print_r(params.toJson());
        return {
            .sections = {
                {{"Init", starts(params.interstitial_params)}},
                interstitialButtons(params.interstitial_params) +
                    Section{{"Interstitial Ready", asks("interstitial ready: ", "is_interstitial_loaded")}},
                {{"Load Video", runs(load_video, params.video_params)},
                 {"Show Video", runs(show_video, params.video_params)},
                 {"Video Ready", asks("skippable video ready: ", "is_skippable_video_loaded")}},
                rewardedButtons(params.rewarded_video_params),
            }};
    }
};

}  // namespace

std::unique_ptr<Adapter> makeMobvista(const AdapterContext& context) {
    return std::make_unique<Mobvista>(context);
}

}  // namespace kettle::ads
