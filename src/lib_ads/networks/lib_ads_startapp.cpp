#include "lib_ads/networks/network.h"
#include "lib_ads/networks/networks.h"

namespace kettle::ads {
namespace {

constexpr const char* kTestAppId = "123456789";

// StartApp gets its one id at the start; loads need none.
class StartApp : public Network {
public:
    explicit StartApp(const AdapterContext& context)
        : Network(context, {.key = "startapp", .eventName = "StartAppEvent", .builds = Builds::AndroidOnly}) {
        offer(Slot::LoadInterstitial);
        offer(Slot::ShowInterstitial);
        offer(Slot::LoadRewarded);
        offer(Slot::ShowRewarded);
        offerReadiness({});
        offerBanners({Arg::YAlign});
        hearSystemEvents();
    }

private:
    void start(const InitParams& params) override {
        report("init");
        if (params.pid) plugin.call("init", *params.pid);
        listen();
    }

    Panel panel(const TestParams& /*params*/) override {
        return {.sections = {
                    {{"Init", starts(InitParams{.pid = kTestAppId})}},
                    bannerButtons({}),
                    interstitialButtons({}) + Section{{"Interstitial ready", asks("interstitial ready: ",
                                                                                  "is_interstitial_loaded")}},
                    rewardedButtons({}),
                }};
    }
};

}  // namespace

std::unique_ptr<Adapter> makeStartApp(const AdapterContext& context) {
    return std::make_unique<StartApp>(context);
}

}  // namespace kettle::ads
