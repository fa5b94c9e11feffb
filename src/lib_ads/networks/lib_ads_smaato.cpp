#include "frame/frame.h"
#include "lib_ads/networks/network.h"
#include "lib_ads/networks/networks.h"

namespace kettle::ads {
namespace {

// Smaato has every kind of ad, and takes both ids with every load.
class Smaato : public Network {
public:
    explicit Smaato(const AdapterContext& context)
        : Network(context, {.key = "smaato", .eventName = "SmaatoEvent", .builds = Builds::AndroidOnly}) {
        offer(Slot::LoadInterstitial, {.with = {Arg::Pid, Arg::Sid}});
        offer(Slot::ShowInterstitial);
        offer(Slot::LoadVideo, {.with = {Arg::Pid, Arg::Sid}});
        offer(Slot::ShowVideo, {.returns = Returns::PluginLoaded});
        offer(Slot::LoadRewarded, {.with = {Arg::Pid, Arg::Sid}});
        offer(Slot::ShowRewarded);
        offerCachedReadiness();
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
                    {{"Load video", runs(load_video, params.video_params)}, {"Show video", runs(show_video)}},
                    rewardedButtons(params.rewarded_video_params),
                }};
    }
};

}  // namespace

std::unique_ptr<Adapter> makeSmaato(const AdapterContext& context) {
    return std::make_unique<Smaato>(context);
}

}  // namespace kettle::ads
