/*
 * Serves AdMob's ads by one of two routes: calls to the plugin, or commands to the native library
 * where there is no plugin. The constructor pairs the two for each slot. Plugin queries answer at
 * once, but the native library answers later through a callback, so on that route the readiness of
 * a rewarded video is kept in `rewarded_video_preloaded`. System events pause, resume and destroy
 * the native side and refresh that flag.
 */
#include "lib_ads/networks/lib_ads_admob.h"

#include <cmath>

#include "engine/display/display.h"
#include "engine/display/push_button.h"
#include "engine/io/bus.h"
#include "frame/frame.h"
#include "lib_ads/device_facts.h"
#include "lib_ads/networks/networks.h"

namespace kettle::ads {
namespace {

constexpr double kBannerHeight = 50;

// The common events have no native ad rows, so these four add the kind. As with interstitials,
// "noads" carries the plugin's info along.
const EventMap kEvents =
    frame_events()
        .with({Kind::NativeAd, "loaded", "", Action::Preload, true})
        .with({Kind::NativeAd, "noads", "", Action::Preload, false, EventMap::Carries::Info})
        .with({Kind::NativeAd, "opened", "", Action::Displayed})
        .with({Kind::NativeAd, "closed", "", Action::Closed});

// The setting counts on the "play" platform alone; elsewhere it is ignored.
bool mediates(const Settings& settings) {
    return settings.targetPlatform == "play" && settings.admob_mediation;
}

Network::Profile profileFor(const Settings& settings) {
    Network::Profile profile{.key = "admob", .eventName = "AdmobEvent", .events = kEvents};
    // Only the plugin's name changes. Key and event name stay the same, so mediated ads go through
    // the same event map.
    if (mediates(settings)) profile.pluginName += "_mediation";
    return profile;
}

// The native library takes its flags as words.
const char* modeWord(const Settings& settings) {
    return settings.ads_test_mode ? "test" : "production";
}

// A null stands for "not set" and keeps the later arguments of a command in their places.
Json familiesWord(const Settings& settings) {
    return settings.dff ? Json("dff") : Json();
}

}  // namespace

// The profile is needed before the base class exists, so the settings are taken from the context.
AdMob::AdMob(const AdapterContext& context) : Network(context, profileFor(context.frame.nilopa_settings)) {
    offer(Slot::LoadInterstitial, {.with = {Arg::Pid}, .withoutPlugin = [this](const Hook& hook) {
                                       commandLoad("load_interstitial", hook);
                                   }});
    offer(Slot::ShowInterstitial, {.when = "is_interstitial_loaded",
                                   .withoutPlugin = [this](const Hook&) { commandShowInterstitial(); }});
    offer(Slot::LoadRewarded,
          {.with = {Arg::Pid}, .withoutPlugin = [this](const Hook& hook) { commandLoadRewarded(hook); }});
    offer(Slot::ShowRewarded, {.withoutPlugin = [this](const Hook& hook) { commandShowRewarded(hook); }});
    // With a plugin the question is put afresh each time; without one the answer is the stored
    // flag, which can be as old as the last check.
    offerReadiness(
        {.instead = [this] { return plugin ? plugin.ask("is_video_loaded") : rewarded_video_preloaded; }});
    offer(Slot::LoadBanner, {.with = {Arg::Pid},
                             .withoutPlugin = [this](const Hook& hook) { commandLoadBanner(hook); },
                             .instead = [this](const Hook& hook) { loadBanner(hook); }});
    offer(Slot::ShowBanner, {.withoutPlugin = commands_.sends("show_banner")});
    offer(Slot::HideBanner, {.withoutPlugin = commands_.sends("hide_banner")});
    offer(Slot::DestroyBanner, {.lacking = "admob.destroy_banner not implemented"});
    hearSystemEvents([this](SystemEvent event) {
        if (event == SystemEvent::Exit) destroy_admob();
        if (event == SystemEvent::Suspend) pause_admob(true);
        if (event == SystemEvent::Resume) {
            pause_admob(false);
            // Asked after the library has been resumed; on the native route the flag keeps its old
            // value until the answer arrives.
            is_rewarded_video_ready_check_async();
        }
    });
}

void AdMob::start(const InitParams& params) {
    report("init");
    // Only the init call depends on `sid`; the test settings, the sticker and the listening follow
    // in either case.
    if (params.sid) {
        plugin.call("init", *params.sid, lib_ads_utils.gdpr_consent, lib_ads_utils.gdpr_request,
                    mediates(settings));
    }
    plugin.call("set_test_devices", orNull(lib_ads_utils.get_test_devices()));
    plugin.call("set_test_mode", settings.ads_test_mode);
    sticker_.tellPlugin();
    listen();
}

void AdMob::loadBanner(const Hook& hook) const {
    const Display& display = engine().display();
    // The top inset counts only off iOS. It is sent in whole pixels, rounded up so that the banner
    // is not placed too high: 24.5 units at 1.5 pixels each make 36.75, sent as 37.
    const float inset = settings.targetPlatform == "itunes" ? 0 : display.safeAreaInsets().top;
    // The hook's own size fields win. Without them the size comes from the settings, the width
    // from the measured screen and the height is 50. `hook.pid` must be set.
    plugin.call("load_banner", *hook.pid, settings.ads_test_mode, settings.child_directed, settings.dff,
                hook.yAlign(), settings.orientation,
                json::text(hook.field("banner_size")).value_or(settings.banner_size),
                json::number(hook.field("banner_width")).value_or(measureScreen(frame).width),
                json::number(hook.field("banner_height")).value_or(kBannerHeight),
                static_cast<int>(std::ceil(inset * display.pixelsPerUnit())));
}

// Refreshes `rewarded_video_preloaded`: before returning when there is a plugin, otherwise in a
// later callback, so a caller must not read the flag straight afterwards and expect a new value.
void AdMob::is_rewarded_video_ready_check_async() {
    debug("is_rewarded_video_ready_check_async");
    if (plugin) {
        rewarded_video_preloaded = plugin.ask("is_video_loaded");
        return;
    }
    commands_.askLater("isVideoLoaded", *this, [this](bool loaded) {
        rewarded_video_preloaded = logged("is_rewarded_video_ready_check_native: ", loaded);
    });
}

void AdMob::load_native_ad(const Hook& hook) const {
    debug("load_native_ad");
    // Leaves before the report, so a hook without an id is not counted as a load.
    if (!hook.pid) return;
    report("native_ad_load");
    if (plugin && !plugin.offers("load_native_ad")) debug("load_native_ad: no native ads implementation");
    plugin.call("load_native_ad", *hook.pid, settings.ads_test_mode, settings.child_directed, settings.dff,
                hook.yAlign(), settings.orientation);
}

void AdMob::show_native_ad() const {
    debug("show_native_ad");
    if (plugin && !plugin.offers("show_native_ad")) debug("show_native_ad: no native ads implementation");
    plugin.call("show_native_ad");
}

void AdMob::pause_admob(bool paused) const {
    debug("pause_admob");
    // Sent only on the native route, and not on iOS.
    if (!plugin && settings.targetPlatform != "itunes") commands_.send(paused ? "on_pause" : "on_resume");
}

void AdMob::destroy_admob() const {
    debug("destroy_admob");
    if (!plugin) commands_.send("on_destroy");
}

// Shared by interstitials and rewarded videos. The arguments go by position, so an unset flag is
// sent as null and not left out.
void AdMob::commandLoad(std::string_view command, const Hook& hook) const {
    commands_.send(command, *hook.pid, modeWord(settings),
                   settings.child_directed ? Json("child_directed") : Json(), familiesWord(settings));
}

// The banner command has its own argument lists. An unset child flag is the word "no" here, not
// null. iOS takes a smart banner kind chosen by orientation and two zeros, and gets neither the
// families word nor the alignment; other platforms get both, with a null between them.
void AdMob::commandLoadBanner(const Hook& hook) const {
    const char* child = settings.child_directed ? "child_directed" : "no";
    if (settings.targetPlatform == "itunes") {
        const char* kind = settings.orientation == "landscape" ? "smart_l" : "smart_p";
        commands_.send("load_banner", *hook.pid, modeWord(settings), child, kind, 0, 0);
    } else {
        commands_.send("load_banner", *hook.pid, modeWord(settings), child, familiesWord(settings), nullptr,
                       hook.yAlign());
    }
}

void AdMob::commandShowInterstitial() {
    // Whether an ad is loaded is known only in the callback, so the show command is sent from
    // there, and not at all when the answer is no.
    commands_.askLater("isLoaded", *this, [this](bool loaded) {
        if (logged("is loaded: ", loaded)) commands_.send("show_interstitial");
    });
}

void AdMob::commandLoadRewarded(const Hook& hook) {
    // Tested first, so that without the native library the flag is left as it was.
    if (!commands_.available()) return;
    // From here the video counts as not ready until the flag is set again, for example by the
    // check on resume.
    rewarded_video_preloaded = false;
    commandLoad("load_video", hook);
}

void AdMob::commandShowRewarded(const Hook& hook) {
    // Readiness must be tested before the next line clears the flag. Clearing it ahead of the
    // command means that a second call finds no video ready and sends nothing.
    if (!commands_.available() || !is_rewarded_video_ready(hook)) return;
    rewarded_video_preloaded = false;
    commands_.send("show_video");
}

Panel AdMob::panel(const TestParams& params) {
    return {.sections = {
                {{"Init", starts(params.interstitial_params)}},
                bannerSizeButtons(params.banner_params),
                {{"Hide banner", runs(hide_banner)},
                 {"Destroy banner", runs(destroy_banner)},
                 {"Banner info", [this] { showBannerInfo(); }},
                 sticker_.button()},
                interstitialButtons(params.interstitial_params) +
                    Section{{"Interstitial ready", asks("Interstitial ready: ", "is_interstitial_loaded")}},
                rewardedButtons(params.rewarded_video_params),
                testDeviceButtons(),
                {{"Ad Inspector", [this] { openInspector(); }}},
            }};
}

Section AdMob::bannerSizeButtons(const Hook& banner) const {
    // `banner` is held by reference only while the buttons are being built; each callback keeps
    // its own merged copy of the hook and does not depend on the panel's parameters.
    const auto shows = [this, &banner](const Json& fields) -> Callback {
        Hook hook = banner;
        hook.fields.update(fields);
        return [this, hook] {
            // The old banner goes first, so that each button shows its own size and position.
            destroy_banner({});
            load_banner(hook);
        };
    };
    Section buttons{{"Show banner top", shows(Json::object())},
                    {"Show banner bot", shows({{"yAlign", "bottom"}})}};
    for (const char* size : {"BANNER", "LARGE_BANNER", "MEDIUM_RECTANGLE", "FULL_BANNER", "LEADERBOARD",
                             "SMART_BANNER", "CUSTOM", "FLUID", "CALCULATED"}) {
        Json fields{{"banner_size", size}};
        // Only CUSTOM brings its measures, 300 by 40. The others leave them to `loadBanner`, so
        // LEADERBOARD, for one, is sent with the banner's own width and height if it has them,
        // else the screen's width and 50.
        if (fields["banner_size"] == "CUSTOM") fields.update({{"banner_width", 300}, {"banner_height", 40}});
        buttons.push_back({.label = "Show banner (" + std::string(size) + ")",
                           .action = shows(fields),
                           .width = ButtonPanel::Width::Wide});
    }
    return buttons;
}

void AdMob::showBannerInfo() {
    // Used for both outcomes, so listeners on the bus get an "info_event" whether or not the
    // plugin can answer.
    const auto publish = [this](const Json& facts) {
        frame.utils.print_r(facts, "Banner info:");
        // An answer that is not an object is replaced by an empty one, since the name has to be
        // set as a field.
        Json event = facts.is_object() ? facts : Json::object();
        event["name"] = "info_event";
        engine().bus().dispatch(event);
    };
    if (!plugin.offers("get_banner_info")) return publish({{"info", "library not available"}});
    plugin.invoke("get_banner_info", Json::array(), *this, publish);
}

void AdMob::openInspector() const {
    if (!plugin.offers("open_ad_inspector")) debug("ad inspector not available");
    plugin.call("open_ad_inspector");
}

PushButton* AdMob::generate_ad_inspector_button(const InspectorOptions& options, bool force) {
    // `force` overrides the debug setting, so a button can also be had in a release build.
    if (!settings.debug && !force) return nullptr;
    Group& parent = options.group != nullptr ? *options.group : engine().display().stage();
    PushButton& button = ButtonPanel::loneButton(parent, "Ad Inspector", [this] { openInspector(); });
    button.moveTo(options.at);
    return &button;
}

std::unique_ptr<Adapter> makeAdMob(const AdapterContext& context) {
    return std::make_unique<AdMob>(context);
}

}  // namespace kettle::ads
