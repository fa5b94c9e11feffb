#include "lib_ads/networks/network.h"
#include "lib_ads/networks/networks.h"

namespace kettle::ads {
namespace {

// myTarget needs no ids at its start, and takes the hook's `sid` with every load.
class MyTarget : public Network {
public:
    explicit MyTarget(const AdapterContext& context)
        : Network(context, {.key = "mytarget", .eventName = "MyTargetEvent"}) {
        offer(Slot::LoadInterstitial, {.with = {Arg::Sid}});
        offer(Slot::ShowInterstitial);
        offer(Slot::LoadRewarded, {.with = {Arg::Sid}});
        offer(Slot::ShowRewarded);
        offerCachedReadiness();
        offerBanners({Arg::Sid, Arg::YAlign}, Missing::Logged);
        hearSystemEvents();
    }

private:
    void start(const InitParams& /*params*/) override {
        report("init");
        plugin.call("init", lib_ads_utils.gdpr_consent, lib_ads_utils.gdpr_request);
        listen();
    }

    Panel panel(const TestParams& params) override {
        return {.sections = {
                    {{"Init", starts()}},
                    bannerButtons(params.banner_params),
                    interstitialButtons(params.interstitial_params),
                    rewardedButtons(params.rewarded_video_params),
                }};
    }
};

}  // namespace

std::unique_ptr<Adapter> makeMyTarget(const AdapterContext& context) {
    return std::make_unique<MyTarget>(context);
}

}  // namespace kettle::ads
