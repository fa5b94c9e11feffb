// The ad manager's debug panel and overrides.

#include <fmt/core.h>

#include "engine/display/push_button.h"
#include "engine/native/alerts.h"
#include "frame/debug/button_panel.h"
#include "frame/frame.h"
#include "lib_ads/lib_ads_v2.h"

namespace kettle::ads {
namespace {

// The panel passes these names to the calls that take a hook, so its buttons work only as far as
// the loaded settings know them.
constexpr float kSectionGap = 10;
constexpr const char* kSceneHookName = "change_scene";
constexpr const char* kVideoHookName = "hookname_1";

// The callbacks hold the panel itself and reach the ad manager through a reference, so the manager
// must outlive the panel. They keep no ad state of their own: what a button does depends on the
// manager at the time of the press.
class ManagerPanel : public ButtonPanel {
public:
    ManagerPanel(AdManager& ads, Vec2 at)
        : ButtonPanel(ads.mediation.frame.engine, {.at = at, .firstButton = {}, .sectionGap = kSectionGap}),
          ads_(ads) {
        button("Init", [this] { ads_.init(); });
        addInterstitialButtons();
        addBannerButtons();
        section();
        button("Show Panel", [this] { ads_.panel.show_panel({}); });
        button("Hide Panel", [this] { ads_.panel.hide_panel(); });
        addVideoButtons();
        addStateButtons();
        section();
        button("Download settings", [this] { ads_.get_remote_settings(); });
        section();
        button("Loading screen", [this] { ads_.ad_loading_screen.show_ad_loading_screen(true); });
    }

private:
    void addInterstitialButtons() {
        section();
        button("Preload interstitial", [this] { ads_.interstitial.preload_interstitial(); });
        button("Show interstitial", [this] { ads_.show_interstitial(kSceneHookName); });
        button("Interstitial BAD HOOK", [this] { ads_.show_interstitial("i_am_a_bad_hook_name"); });
    }

    void addBannerButtons() {
        section();
        button("Show banner", [this] { ads_.show_banner({}); });
        button("Hide banner", [this] { ads_.hide_banner({}); });
        button("Show NEXT banner", [this] { ads_.show_banner({.next = true}); });
        // The label is a function that reads the manager's own flag, so no copy of it can go
        // stale. A press just flips the flag; nothing here shows or hides a banner along with it.
        toggle([this] { return fmt::format("Keep banner hidden {}", ads_.keep_banner_hidden); },
               [this] { ads_.keep_banner_hidden = !ads_.keep_banner_hidden; });
        // The studio's own banner is switched off in this game.
        button("Nilopa banner", {});
    }

    void addVideoButtons() {
        section();
        button("Load video", [this] { ads_.video.preload_video(); });
        // The label starts as "Video not available" whatever the real state, and changes only with
        // video events. That is why a press asks for readiness itself, and does nothing when no
        // video is ready.
        videoButton_ = button(videoLabel(false), [this] {
            if (ads_.video.check_is_video_ready(kVideoHookName).ready) ads_.video.show_video();
        });
        button("Is video ready", [this] {
            ads_.mediation.log(
                fmt::format("VIDEO READY: {}", ads_.video.check_is_video_ready(kVideoHookName).ready));
        });
        // Registered after videoButton_ is set, because onVideo uses that handle. An event that
        // cannot be read as an AdEvent is ignored.
        onEvent(kRewardedVideoEvent, [this](const Json& sent) {
            if (const std::optional<AdEvent> event = AdEvent::read(sent)) onVideo(*event);
        });
    }

    void addStateButtons() {
        section();
        button("Change scene", [this] { ads_.interstitial.change_scene(kSceneHookName); });
        button("Reset times", [this] {
            // The clock counts from the epoch, so a zero stamp makes the last full-screen ad
            // decades old, and no minimum time between ads can still be running.
            ads_.mediation.global_last_ad_shown = 0s;
            ads_.mediation.data.forgetTables();
        });
        button("Remove ads", [this] { ads_.remove_ads(); });
        button("Print roadmap", [this] { ads_.printRoadMaps(); });
    }

    // A preload only updates the label. The end of playback also brings an alert, which tells a
    // rewarded viewing from one that earned nothing. Other actions pass without effect.
    void onVideo(const AdEvent& event) {
        if (event.action == Action::Preload) videoButton_->setLabel(videoLabel(event.succeeded()));
        if (event.action != Action::PlaybackEnded) return;
        engine().alerts().show(event.succeeded() ? Alert{"Thanks", "Thanks for watching.", {"No Problem"}}
                                                 : Alert{"Huh", "No prize for you", {"Some other time"}});
        // Asks anew after playback, since the outcome of the last video does not tell whether
        // another one is ready.
        videoButton_->setLabel(videoLabel(ads_.video.is_video_ready(kVideoHookName).ready));
    }

    static std::string videoLabel(bool ready) { return ready ? "Show video" : "Video not available"; }

    AdManager& ads_;
    Handle<PushButton> videoButton_;
};

}  // namespace

Group& AdManager::test(Group& parent, Vec2 at) {
    mediation.log("Generate test buttons");
    return parent.add<ManagerPanel>(*this, at);
}

// Leaves early when logging is off, before any map is turned into JSON. Units without a road map
// are left out of the result.
void AdManager::printRoadMaps() {
    if (!mediation.log.enabled()) return;
    Json maps = Json::object();
    for (const Unit which : kUnits) {
        if (const RoadMap* map = unit(which).road_map()) maps[std::string(nameOf(which))] = map->toJson();
    }
    mediation.frame.utils.print_r(maps, "road_map");
}

// Works in debug builds only. Parameters that are not given leave their values alone, and `given`
// gathers those that were applied, for the printout at the end.
void AdManager::set_debug_params(const DebugParams& params) {
    if (!mediation.frame.nilopa_settings.debug) return;
    Json given = Json::object();
    // Writes the live tuning value and its record together. With min_time_between_ads at 30
    // seconds, the target becomes 30 seconds and the printout shows 30 under that key.
    const auto replace = [&](const char* key, const std::optional<Seconds>& value, Seconds& target) {
        if (!value) return;
        target = *value;
        given[key] = value->count();
    };
    Tuning& tuning = mediation.tuning;
    replace("interstitial_preload_after_time", params.interstitial_preload_after_time,
            tuning.PRELOAD_AFTER_TIME[Unit::Interstitial]);
    replace("video_preload_after_time", params.video_preload_after_time,
            tuning.PRELOAD_AFTER_TIME[Unit::Video]);
    replace("min_time_between_ads", params.min_time_between_ads, tuning.MIN_TIME_BETWEEN_ADS);
    replace("interstitial_preload_delay", params.interstitial_preload_delay,
            tuning.PRELOAD_DELAY[Unit::Interstitial]);
    replace("video_preload_delay", params.video_preload_delay, tuning.PRELOAD_DELAY[Unit::Video]);
    // A plain count and no duration, so it cannot go through `replace`.
    if (params.change_scene_max_counter) {
        given["change_scene_max_counter"] = tuning.change_scene_max_counter =
            *params.change_scene_max_counter;
    }
    // MediationSettings still appends its query, starting with "?", so this must be an address
    // without a query of its own.
    if (params.download_settings_url) {
        given["download_settings_url"] =
            settings_.download_settings_url.emplace(*params.download_settings_url);
    }
    // This can only switch the flag on. It makes should_update_settings answer no, but a direct
    // call of get_remote_settings still goes out.
    if (params.get_remote_settings_disabled) {
        given["get_remote_settings_disabled"] = settings_.get_remote_settings_disabled = true;
    }
    // NativeSetup reads the flag at each plugin load, so this has to come before loadUtilities to
    // have an effect there. A plugin that was skipped earlier is not loaded by this.
    if (params.skip_simulator_check) {
        given["skip_simulator_check"] = true;
        native_.is_simulator = false;
    }
    mediation.frame.utils.print_r(given, "set_debug_params");
}

}  // namespace kettle::ads
