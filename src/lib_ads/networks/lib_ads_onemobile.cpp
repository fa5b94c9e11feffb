#include "frame/frame.h"
#include "lib_ads/networks/network.h"
#include "lib_ads/networks/networks.h"

namespace kettle::ads {
namespace {

// OneMobile has interstitials and banners, and takes both ids with every load.
class OneMobile : public Network {
public:
    explicit OneMobile(const AdapterContext& context)
        : Network(context, {.key = "onemobile",
                            .eventName = "OnemobileEvent",
                            .events = frame_events().without(Kind::Rewarded),
                            .builds = Builds::AndroidOnly}) {
        offer(Slot::LoadInterstitial, {.with = {Arg::Pid, Arg::Sid}});
        offer(Slot::ShowInterstitial);
        offerBanners({Arg::Pid, Arg::Sid, Arg::YAlign, Arg::Size});
        hearSystemEvents();
    }

private:
    void start(const InitParams& params) override { startWithPid(params); }

    Panel panel(const TestParams& params) override {
        frame.utils.print_r(params.toJson());
        return {.sections = {
                    {{"Init", starts(params.interstitial_params)}},
                    bannerButtons(params.banner_params),
                    interstitialButtons(params.interstitial_params),
                }};
    }
};

}  // namespace

std::unique_ptr<Adapter> makeOneMobile(const AdapterContext& context) {
    return std::make_unique<OneMobile>(context);
}

}  // namespace kettle::ads
