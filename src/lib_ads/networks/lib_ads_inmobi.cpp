/*
 * Ties the InMobi plugin to the interstitial, rewarded and banner slots, with the hook's placement
 * id passed on by each load, show and readiness question. start() uses the account id from the
 * settings instead of the given parameters, and sends it together with the consent values. Events
 * are translated by the profile's default table, since none is given here.
 */
#include "lib_ads/networks/network.h"
#include "lib_ads/networks/networks.h"

namespace kettle::ads {
namespace {

constexpr bool kAgeRestricted = true;

// InMobi is started with the studio's account, and takes the placement with every load and show.
class InMobi : public Network {
public:
    explicit InMobi(const AdapterContext& context)
        : Network(context, {.key = "inmobi", .eventName = "InMobiEvent"}) {
        offer(Slot::LoadInterstitial, {.with = {Arg::Pid}});
        offer(Slot::ShowInterstitial, {.with = {Arg::Pid}});
        offer(Slot::LoadRewarded, {.with = {Arg::Pid}});
        offer(Slot::ShowRewarded, {.with = {Arg::Pid}});
        offerReadiness({.with = {Arg::Pid}});
        offerBanners({Arg::Pid, Arg::YAlign}, Missing::Logged);
        hearSystemEvents();
    }

private:
    void start(const InitParams& /*params*/) override {
        report("init");
        // Only the init call and its log lines depend on the plugin; listen() below runs either
        // way.
        if (plugin) {
            // The request flag is passed on as a number, 1 or 0, while the consent value goes as
            // it is.
            const int inEurope = lib_ads_utils.gdpr_request ? 1 : 0;
            debug("gdpr: " + std::to_string(inEurope));
            logged("age restricted: ", kAgeRestricted);
            plugin.call("init", settings.inmobi_account_id, lib_ads_utils.gdpr_consent, inEurope,
                        kAgeRestricted);
        }
        listen();
    }

    // The suffix keeps the labels of two placements apart, for example "Interstitial ready" and
    // "Interstitial ready 2". A hook without a placement id still gives the question one argument,
    // through orNull().
    [[nodiscard]] Section placementButtons(const Hook& hook, const std::string& suffix = "") const {
        return interstitialButtons(hook, suffix) +
               Section{{"Interstitial ready" + suffix, asks("interstitial ready: ", "is_interstitial_loaded",
                                                            Json::array({orNull(hook.pid)}))}};
    }

    Panel panel(const TestParams& params) override {
        // The second placements are optional. Where one is absent an empty section takes its
        // place, so the order of the other sections does not change.
        return {.sections = {
                    {{"Init", starts(params.interstitial_params)}},
                    placementButtons(params.interstitial_params),
                    params.interstitial_params_2 ? placementButtons(*params.interstitial_params_2, " 2")
                                                 : Section{},
                    rewardedButtons(params.rewarded_video_params),
                    params.rewarded_video_params_2 ? rewardedButtons(*params.rewarded_video_params_2, " 2")
                                                   : Section{},
                }};
    }
};

}  // namespace

std::unique_ptr<Adapter> makeInMobi(const AdapterContext& context) {
    return std::make_unique<InMobi>(context);
}

}  // namespace kettle::ads
