#include "lib_ads/networks/network.h"
#include "lib_ads/networks/networks.h"

namespace kettle::ads {
namespace {

const EventMap kEvents = frame_events()
                             .rename(Kind::Interstitial, "opened", "displayed")
                             .without(Kind::Banner)
                             .without(Kind::Rewarded, "show_video_aborted")
                             .with(kRewardedClosed);

// SuperAwesome takes the placement with every call, and has a parental gate of its own.
class SuperAwesome : public Network {
public:
    explicit SuperAwesome(const AdapterContext& context)
        : Network(context, {.key = "superawesome", .eventName = "SuperawesomeEvent", .events = kEvents}) {
        offer(Slot::LoadInterstitial, {.with = {Arg::Pid}});
        offer(Slot::ShowInterstitial, {.with = {Arg::Pid}, .reportsAlways = false});
        offer(Slot::LoadVideo, {.with = {Arg::Pid}, .reportAs = "interstitial_load"});
        offer(Slot::ShowVideo, {.with = {Arg::Pid}, .reportAs = "interstitial_show", .reportsAlways = false});
        offer(Slot::LoadRewarded, {.with = {Arg::Pid}});
        offer(Slot::ShowRewarded, {.with = {Arg::Pid},
                                   .reportsAlways = false,
                                   .instead = [this](const Hook& hook) { showRewarded(*hook.pid); }});
        offerReadiness({.with = {Arg::Pid}, .logsName = false});
    }

private:
    void start(const InitParams& /*params*/) override {
        report("init");
        plugin.call("init");
        plugin.call("set_test_mode", settings.ads_test_mode);
        if (settings.parental_gate) plugin.call("set_parental_gate_mode", true);
        listen();
    }

    void showRewarded(const std::string& placement) const {
        if (plugin.ask("is_video_loaded", placement)) {
            plugin.call("show_video", placement);
        } else if (plugin) {
            debug("Rewarded not ready " + placement);
        }
    }

    // The plugin cannot be asked about a placement that the hook does not name.
    [[nodiscard]] Callback asksAbout(std::string_view label, std::string_view question,
                                     const Hook& hook) const {
        return [this, label, question, placement = hook.pid] {
            if (plugin && placement) logged(label, plugin.ask(question, *placement));
        };
    }

    [[nodiscard]] Section switchButtons(const std::string& label, std::string_view operation) const {
        return {{label + " on", calls(operation, Json::array({true}))},
                {label + " off", calls(operation, Json::array({false}))}};
    }

    Panel panel(const TestParams& params) override {
        const Hook& interstitial = params.interstitial_params;
        const Hook& video = params.video_params;
        const Hook& rewarded = params.rewarded_video_params;
        const auto checking = std::make_shared<bool>(false);
        return {
            .firstButtonY = 0,
            .sections = {
                {{"Init", starts(interstitial)}},
                interstitialButtons(interstitial) +
                    Section{{"Interstitial ready",
                             asksAbout("interstitial ready: ", "is_interstitial_loaded", interstitial)}},
                {{"Load video", runs(load_video, video)},
                 {"Show video", runs(show_video, video)},
                 {"Video ready", asksAbout("video ready: ", "is_skippable_video_loaded", video)}},
                {{"Load rewarded", runs(load_rewarded_video, rewarded)},
                 {"Show rewarded", runs(show_rewarded_video, rewarded)},
                 {"Rewarded ready", asksReadiness("rewarded ready: ", rewarded)}},
                switchButtons("Parental gate", "set_parental_gate_mode"),
                switchButtons("Test mode", "set_test_mode"),
                {{"Check webview", calls("check_webview")},
                 {.action = [this, checking] { plugin.call("set_webview_check", *checking = !*checking); },
                  .relabel =
                      [checking] { return *checking ? "Disable webview chk" : "Enable webview chk"; }}},
            }};
    }
};

}  // namespace

std::unique_ptr<Adapter> makeSuperAwesome(const AdapterContext& context) {
    return std::make_unique<SuperAwesome>(context);
}

}  // namespace kettle::ads
