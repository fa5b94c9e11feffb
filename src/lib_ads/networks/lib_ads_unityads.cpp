#include "lib_ads/networks/network.h"
#include "lib_ads/networks/networks.h"

namespace kettle::ads {
namespace {

const EventMap kEvents = frame_events()
                             .with(kNoAdsWithoutInfo)
                             .rename(Kind::Interstitial, "opened", "displayed")
                             .rename(Kind::Interstitial, "closed", "finished")
                             .without(Kind::Interstitial, "clicked")
                             .without(Kind::Banner)
                             .without(Kind::Rewarded, "show_video_error")
                             .without(Kind::Rewarded, "clicked");

// Unity Ads has only videos; the skippable ones serve as interstitials.
class UnityAds : public Network {
public:
    explicit UnityAds(const AdapterContext& context)
        : Network(context, {.key = "unityads",
                            .eventName = "UnityAdsEvent",
                            .events = kEvents,
                            .debugMode = DebugMode::FlagAndApiFlag,
                            .dumpName = "UNITY"}) {
        offer(Slot::LoadVideo, {.with = {Arg::Sid}, .reportAs = "interstitial_load", .reportsAlways = true});
        offer(Slot::ShowVideo,
              {.with = {Arg::Sid}, .when = "is_skippable_video_loaded", .reportAs = "interstitial_show"});
        offer(Slot::LoadRewarded, {.with = {Arg::Sid}, .reportsAlways = true});
        offer(Slot::ShowRewarded, {.with = {Arg::Sid}, .returns = Returns::Sent});
        offerReadiness({.with = {Arg::Sid}});
    }

private:
    void start(const InitParams& params) override {
        if (!params.pid) return postponeStart();
        report("init");
        if (!plugin) return;
        plugin.call("init", *params.pid, settings.ads_test_mode, lib_ads_utils.gdpr_consent,
                    lib_ads_utils.gdpr_request);
        listen();
    }

    void notice(std::string_view type, std::string_view /*status*/) override {
        const std::optional<Kind> kind = EventMap::kindOf(type);
        if (kind != Kind::Interstitial && kind != Kind::Rewarded)
            debug("no load or show has set the placement's kind yet");
    }

    Panel panel(const TestParams& params) override {
        const Hook& video = params.video_params;
        const Hook& rewarded = params.rewarded_video_params;
        const auto toggleApiDebug = [this] {
            apiDebug_ = logged("set API debug (wont work if global debug is off): ", !apiDebug_);
            plugin.call("SetDebugMode", settings.debug, apiDebug_);
        };
        return {.sections = {
                    {{"Init", starts(video)}},
                    {{"Load video", runs(load_video, video)},
                     {"Show video", runs(show_video, video)},
                     {"is Video Ready",
                      asks("video ready: ", "is_skippable_video_loaded", Json::array({orNull(video.sid)}))}},
                    {{"Load Rewarded", runs(load_rewarded_video, rewarded)},
                     {"Show Rewarded", runs(show_rewarded_video, rewarded)},
                     {"is Rewarded Ready", asksReadiness(std::nullopt, rewarded)}},
                    {{.action = toggleApiDebug,
                      .relabel = [this] { return apiDebug_ ? "Disable API debug" : "Enable API debug"; }}},
                }};
    }

    bool apiDebug_ = false;
};

}  // namespace

std::unique_ptr<Adapter> makeUnityAds(const AdapterContext& context) {
    return std::make_unique<UnityAds>(context);
}

}  // namespace kettle::ads
