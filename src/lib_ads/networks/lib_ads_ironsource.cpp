/*
 * Runs ironSource in one of its modes, which the settings decide once at construction: mediation,
 * demand-only, or neither. Banners need mediation, while the buttons for single instances need
 * demand-only mode. start() sends the options first, then init, and then listens for events;
 * impressions come by an event of their own and are passed on to analytics. The test suite has one
 * remembered button, made either on the stage or within the panel.
 */
#include "lib_ads/networks/lib_ads_ironsource.h"

#include <fmt/core.h>

#include "engine/display/display.h"
#include "engine/display/push_button.h"
#include "frame/frame.h"
#include "lib_ads/networks/networks.h"

namespace kettle::ads {
namespace {

// These sizes apply when a banner hook gives no width or height of its own.
constexpr double kBannerWidth = 320;
constexpr double kBannerHeight = 50;
// Lets the old banner go before the panel loads the next.
constexpr Duration kBannerPause = 100ms;
constexpr const char* kTestSuiteLabel = "IS Test Suite";

const EventMap kEvents =
    frame_events().rename(Kind::Rewarded, "show_video_started", "opened").with(kRewardedClosed);

// Mediation rules demand-only mode out. Without mediation the mode is on unless the setting is
// explicitly false: unset gives true, true gives true, false gives false.
bool isDemandOnly(const Settings& settings) {
    return !settings.ironsource_mediation && settings.ironsource_demandOnly.value_or(true);
}

// A free function that takes the settings as an argument, because it runs to build the base class,
// before any member of the adapter exists.
Network::Profile profileFor(const Settings& settings) {
    return {.key = "ironsource",
            .eventName = "IronsourceEvent",
            .events = kEvents,
            .debugMode = Network::DebugMode::FlagAndApiFlag,
            .initLine = fmt::format("init (demandOnly_mode = {}, mediation = {})", isDemandOnly(settings),
                                    settings.ironsource_mediation)};
}

// Wraps a value with its type for the analytics call: typed("USD") gives {"value": "USD", "kind":
// "string"}, and the revenue is marked "double".
Json typed(Json value, std::string_view kind = "string") {
    return {{"value", std::move(value)}, {"kind", kind}};
}

}  // namespace

// The base class is built first, which is why the members can read settings. bannersEnabled_ reads
// mediation_, so mediation_ must stay declared ahead of it: members are initialised in the order
// of declaration, not in the order of this list.
IronSource::IronSource(const AdapterContext& context)
    : Network(context, profileFor(context.frame.nilopa_settings)),
      mediation_(settings.ironsource_mediation),
      demandOnly_(isDemandOnly(settings)),
      bannersEnabled_(mediation_ && !settings.banners_disabled),
      log_impression_(context.log_impression) {
    // The instance id is optional for these slots, whereas the banner load asks for it outright,
    // because loadBanner() dereferences it.
    offer(Slot::LoadInterstitial, {.with = {Arg::SidIfAny}});
    offer(Slot::ShowInterstitial, {.with = {Arg::SidIfAny}, .when = "is_interstitial_loaded"});
    offer(Slot::LoadRewarded, {.with = {Arg::SidIfAny}});
    offer(Slot::ShowRewarded, {.with = {Arg::SidIfAny}});
    offerReadiness({.with = {Arg::SidIfAny}});
    offerBanner(Slot::LoadBanner,
                {.with = {Arg::Sid}, .instead = [this](const Hook& hook) { loadBanner(hook); }});
    offerBanner(Slot::ShowBanner, {});
    offerBanner(Slot::HideBanner, {});
    offerBanner(Slot::DestroyBanner, {});
    hearSystemEvents();
}

// With banners disabled the slot is still offered, but its operation only writes a log line and
// never reaches the plugin.
void IronSource::offerBanner(Slot slot, const Route& route) {
    const Route refusal{.reportAs = "", .instead = [this](const Hook&) { debug("banners disabled"); }};
    offer(slot, bannersEnabled_ ? route : refusal);
}

void IronSource::start(const InitParams& params) {
    report("init");
    // The init has been reported by now, but with no app key or no plugin the rest is put off and
    // no option is sent.
    if (!params.pid || !plugin) return postponeStart();
    // The options and the impression listener are set up before init, so that they are in place
    // when the plugin starts.
    setOption("rv_manual_mode", settings.ironsource_rv_manual_mode);
    setOption("level_play_listeners", settings.ironsource_level_play_listeners);
    setOption("banners_enabled", bannersEnabled_);
    listenForImpressions();
    load_test_suite();
    plugin.call("init", *params.pid, lib_ads_utils.gdpr_consent, lib_ads_utils.gdpr_request, mediation_, true,
                demandOnly_, settings.ironsource_disable_dff);
    sticker_.tellPlugin();
    listen();
    // The integration check is made only in debug runs with mediation.
    if (settings.debug && mediation_) plugin.call("check_integration");
}

// An unset value leaves the plugin's own default alone, whereas false is sent like any other
// value. The name makes up the operation, so "rv_manual_mode" calls set_rv_manual_mode, and a
// plugin that does not offer it is passed over.
void IronSource::setOption(const std::string& name, std::optional<bool> value) const {
    if (!value || !plugin.offers("set_" + name)) return;
    plugin.call("set_" + name, logged("Set ironsource " + name + " to: ", *value));
}

// Each missing field falls back by itself. A hook with only banner_size "LARGE" is sent with that
// size and 320 by 50, and one without a size takes it from the settings.
void IronSource::loadBanner(const Hook& hook) const {
    plugin.call("load_banner", *hook.sid, hook.yAlign(),
                json::text(hook.field("banner_size")).value_or(settings.banner_size),
                json::number(hook.field("banner_width")).value_or(kBannerWidth),
                json::number(hook.field("banner_height")).value_or(kBannerHeight));
}

// Either of the two logging settings is enough to turn the listener on; onImpression() then looks
// at each of them separately.
void IronSource::listenForImpressions() {
    const bool wanted =
        settings.ironsource_impressions_log_singular || settings.ironsource_impressions_log_firebase;
    if (!wanted || !plugin.offers("enable_impression_listener")) return;
    plugin.call("enable_impression_listener", true);
    onEvent("IronsourceImpressionEvent", [this](const Json& event) { onImpression(event); });
}

void IronSource::onImpression(const Json& event) const {
    debug("on_IronsourceImpressionEvent()");
    // The payload arrives as JSON text inside the event. Text that cannot be decoded, or that
    // decodes to something other than an object, ends the method with nothing logged to analytics.
    const std::optional<Json> data =
        json::decode(json::text(json::field(event, "impressionData")).value_or(""));
    if (!data || !data->is_object()) return;
    frame.utils.print_r(*data, "impressionData");
    // The callback may be empty, so it is tested along with the two settings before it is called.
    // Both destinations can receive the same impression.
    if (settings.ironsource_impressions_log_singular && settings.singular_enabled && log_impression_) {
        debug("log impression to singular");
        log_impression_(profile.key, *data);
    }
    if (settings.ironsource_impressions_log_firebase) {
        debug("log impression to firebase");
        frame.utils.logEvent("ad_impression", {{"ad_platform", typed("ironSource")},
                                               {"ad_source", typed(json::field(*data, "adNetwork"))},
                                               {"ad_format", typed(json::field(*data, "adUnit"))},
                                               {"ad_unit_name", typed(json::field(*data, "instanceName"))},
                                               {"currency", typed("USD")},
                                               {"value", typed(json::field(*data, "revenue"), "double")}});
    }
}

// Returns null when the test suite is switched off in the settings. The force argument stands in
// for debug mode only and does not override that setting. Repeated calls enable the suite again
// but reuse the button, including one that the panel has made.
PushButton* IronSource::load_test_suite(bool force) {
    if (!(settings.debug || force) || !settings.ironsource_test_suite) return nullptr;
    useTestSuite("enable_test_suite", Json::array({true}));
    if (!test_suite_button_) {
        PushButton& button = ButtonPanel::loneButton(engine().display().stage(), kTestSuiteLabel,
                                                     [this] { useTestSuite("launch_test_suite"); });
        button.moveTo({frame.screen.mX, frame.screen.BOTTOM - ButtonPanel::kButtonSize.y / 2});
        test_suite_button_ = button;
    }
    return test_suite_button_.get();
}

void IronSource::useTestSuite(std::string_view operation, const Json& arguments) const {
    if (!plugin.offers(operation)) debug("test suite not available");
    plugin.invoke(operation, arguments);
}

// The instance id is copied into the callback, so the hook need not outlive this call. The three
// texts are kept as views, so they must live as long as the button does; the callers here pass
// string literals. The plugin is asked at each press, not when the panel is built.
Callback IronSource::informs(std::string_view field, std::string_view label, std::string_view question,
                             const Hook& hook) const {
    return [this, field, label, question, sid = orNull(hook.sid)] {
        inform(field, json::textForm(logged(label, plugin.ask(question, sid))));
    };
}

Callback IronSource::interstitialReady(const Hook& hook) const {
    return informs("interstitial_ready", "interstitial ready: ", "is_interstitial_loaded", hook);
}

Callback IronSource::rewardedReady(std::string_view label, const Hook& hook) const {
    return informs("rewarded_ready", label, "is_video_loaded", hook);
}

// The panel's own test-suite button takes the place of the one at the bottom of the screen.
Panel::Section IronSource::toolButtons() {
    const bool suite = settings.ironsource_test_suite;
    // The suite is enabled while the panel is being built, ahead of any press that would launch
    // it.
    if (suite) useTestSuite("enable_test_suite", Json::array({true}));
    return {{"Check integration", calls("check_integration")},
            {.label = kTestSuiteLabel,
             .action = [this] { useTestSuite("launch_test_suite"); },
             .present = suite,
             .made = [this](PushButton& button) { test_suite_button_ = button; }}};
}

// Adds one section of load, show and ready buttons for each named instance, interstitials first.
void IronSource::addInstances(std::vector<Section>& sections, const TestParams& params) const {
    for (const auto& [name, hook] : params.interstitial_params_do) {
        sections.push_back({{"Int Load: " + name, runs(load_interstitial, hook)},
                            {"Int Show: " + name, runs(show_interstitial, hook)},
                            {"Int Ready: " + name, interstitialReady(hook)}});
    }
    // Only the first rewarded section gets the extra gap: exchange() hands out 1 and leaves 0 for
    // the sections after it.
    float rowsAbove = 1;
    for (const auto& [name, hook] : params.rewarded_params_do) {
        sections.push_back({{.label = "RV Load: " + name,
                             .action = runs(load_rewarded_video, hook),
                             .rowsAbove = std::exchange(rowsAbove, 0.F)},
                            {"RV Show: " + name, runs(show_rewarded_video, hook)},
                            {"RV Ready: " + name, rewardedReady("rewarded ready: ", hook)}});
    }
}

// The position is shared between the flip button, its label and the show buttons, so it is held by
// a shared pointer that lives on in their callbacks after this method returns. It starts at "top"
// each time the panel is built.
Panel::Section IronSource::bannerSizeButtons(const Hook& banner) {
    constexpr float kGap = 0.25F;
    const auto position = std::make_shared<std::string>("top");
    const auto flip = [this, position] {
        *position = *position == "top" ? "bottom" : "top";
        debug("set banner pos: " + *position);
    };
    // The banner is held by reference only while the buttons are being made. Each callback gets a
    // hook of its own with copies of the ids, so it does not depend on the panel's parameters
    // later.
    const auto shows = [this, position, &banner](Json fields) -> Callback {
        return
            [this, position, hook = Hook{.pid = banner.pid, .sid = banner.sid, .fields = std::move(fields)}] {
                destroy_banner({});
                // The hook is copied for each press, so writing the alignment leaves the button's
                // own hook unchanged; mutable is needed for that write. The position is read when
                // the pause ends, so a flip made during those 100 ms still counts.
                after(kBannerPause, [this, position, placed = hook]() mutable {
                    placed.fields["yAlign"] = *position;
                    load_banner(placed);
                });
            };
    };
    return {{.action = flip, .relabel = [position] { return "Banner pos: " + *position; }},
            {.label = "Show banner", .action = shows(Json::object()), .rowsAbove = kGap},
            {"Show banner LARGE", shows({{"banner_size", "LARGE"}})},
            {"Show banner RECT", shows({{"banner_size", "RECTANGLE"}})},
            {"Show banner SMART", shows({{"banner_size", "SMART"}})},
            {"Show banner CUSTOM",
             shows({{"banner_size", "CUSTOM"}, {"banner_width", 400}, {"banner_height", 40}})},
            {.label = "Hide banner", .action = runs(hide_banner), .rowsAbove = kGap},
            {"Unhide banner", runs(show_banner)},
            {"Destroy banner", runs(destroy_banner)},
            sticker_.button()};
}

// The sections are gathered in a vector because the last ones depend on the mode. Instance buttons
// and banner buttons never appear together, as one needs mediation to be off and the other needs
// it on.
Panel IronSource::panel(const TestParams& params) {
    const Hook& rewarded = params.rewarded_video_params;
    std::vector<Section> sections{
        {{"Init", starts(params.interstitial_params)}},
        interstitialButtons(params.interstitial_params) +
            Section{{"Interstitial Ready", interstitialReady(params.interstitial_params)}},
        {{"Load Rewarded", runs(load_rewarded_video, rewarded)},
         {"Show Rewarded", runs(show_rewarded_video, rewarded)},
         {"Rewarded Ready",
          [this, rewarded] {
              // This goes through the readiness hook, while the buttons for single instances ask
              // the plugin directly.
              inform("rewarded_ready",
                     json::textForm(logged("video ready: ", is_rewarded_video_ready(rewarded))));
          }}},
        toolButtons(),
    };
    if (demandOnly_) addInstances(sections, params);
    if (bannersEnabled_) sections.push_back(bannerSizeButtons(params.banner_params));
    return {.sections = std::move(sections)};
}

std::unique_ptr<Adapter> makeIronSource(const AdapterContext& context) {
    return std::make_unique<IronSource>(context);
}

}  // namespace kettle::ads
