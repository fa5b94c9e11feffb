/*
 * Joins the ad manager's operations to a plugin and the plugin's events to ad events. A network
 * describes each operation as a route; offer wraps it in a closure, and run then collects the
 * arguments, reports the call and lets send make it. In the other direction, listen subscribes to
 * the plugin's event, and each event that passes the provider check goes through notice and map to
 * the bus. The two directions share rewarded_video_preloaded, which events set and a rewarded show
 * clears.
 */
#include "lib_ads/networks/network.h"

#include <algorithm>
#include <array>

#include <fmt/core.h>

#include "engine/io/bus.h"
#include "engine/native/plugins.h"
#include "frame/frame.h"
#include "frame/text.h"

namespace kettle::ads {
namespace {

// The platform test counts only for profiles that are not Builds::All, and those also need a
// native build. For example, an AndroidOnly profile gets null on "itunes" even in a native build,
// while on other platforms use_android_plugins decides.
Plugin* loadPlugin(const AdapterContext& context, const Network::Profile& profile) {
    const Settings& settings = context.frame.nilopa_settings;
    const bool served = settings.targetPlatform == "itunes" ? profile.builds != Network::Builds::AndroidOnly
                                                            : context.lib_ads_utils.use_android_plugins;
    const bool wanted = profile.builds == Network::Builds::All || (settings.nativeBuild && served);
    return wanted ? context.frame.engine.plugins().load(profile.pluginName) : nullptr;
}

}  // namespace

// What a slot falls back on where its route leaves a choice open: the adapter member to fill, the
// name to log, the plugin operation to call and the analytics action.
struct Network::SlotRule {
    Slot slot;
    Operation Adapter::*operation;
    std::string_view name;
    std::string_view call;
    std::string_view report;
    bool reportsAlways = false;
};

// Each Slot needs a row, because the search result is dereferenced without a check. The table is
// static, so the closures made in offer can keep a reference to a row. Mind the plugin's names:
// its "load_video" and "show_video" are the rewarded ones, and the plain video slots use the
// "skippable" calls.
const Network::SlotRule& Network::ruleOf(Slot slot) {
    // clang-format off
    static constexpr std::array<SlotRule, 10> kRules{{
        {Slot::LoadInterstitial, &Adapter::load_interstitial, "load_interstitial", "load_interstitial", "interstitial_load"},
        {Slot::ShowInterstitial, &Adapter::show_interstitial, "show_interstitial", "show_interstitial", "interstitial_show", true},
        {Slot::LoadVideo, &Adapter::load_video, "load_video", "load_skippable_video", "video_load"},
        {Slot::ShowVideo, &Adapter::show_video, "show_video", "show_skippable_video", "video_show", true},
        {Slot::LoadRewarded, &Adapter::load_rewarded_video, "load_rewarded_video", "load_video", "rewarded_load"},
        {Slot::ShowRewarded, &Adapter::show_rewarded_video, "show_rewarded_video", "show_video", "rewarded_show", true},
        {Slot::LoadBanner, &Adapter::load_banner, "load_banner", "load_banner", "banner_load"},
        {Slot::ShowBanner, &Adapter::show_banner, "show_banner", "show_banner"},
        {Slot::HideBanner, &Adapter::hide_banner, "hide_banner", "hide_banner"},
        {Slot::DestroyBanner, &Adapter::destroy_banner, "destroy_banner", "destroy_banner"},
    }};
    // clang-format on
    return *std::ranges::find(kRules, slot, &SlotRule::slot);
}

// The logger and the plugin are both built from the member `profile`, so it must stay declared
// ahead of them in the class.
Network::Network(const AdapterContext& context, Profile itsProfile)
    : Owner(context.frame.engine),
      frame(context.frame),
      settings(frame.nilopa_settings),
      lib_ads_utils(context.lib_ads_utils),
      profile(std::move(itsProfile)),
      debug(frame, "LIB_ADS_" + capitals(profile.key)),
      plugin(loadPlugin(context, profile)) {
    if (profile.debugMode == DebugMode::Flag) plugin.call("SetDebugMode", settings.debug);
    if (profile.debugMode == DebugMode::FlagAndApiFlag) plugin.call("SetDebugMode", settings.debug, false);

    init = [this](const InitParams& params) {
        debug(profile.initLine);
        // The flag goes up before start runs, so that a start which calls postponeStart can lower
        // it again. Raised afterwards, it would cancel the postponement and the next init would do
        // nothing.
        if (!std::exchange(initialized_, true)) start(params);
    };
    test = [this](Group& parent, Vec2 at) -> Group& {
        debug("Generate test buttons");
        return panel(lib_ads_settings_test(settings.targetPlatform, profile.key)).addTo(parent, at);
    };
}

// Fills the adapter member that belongs to the slot, so a second offer of the same slot replaces
// the first. The closure owns the route but holds `this`.
void Network::offer(Slot slot, Route route) {
    const SlotRule& rule = ruleOf(slot);
    this->*rule.operation = [this, &rule, route = std::move(route)](const Hook& hook) {
        return run(rule, route, hook);
    };
}

void Network::offerBanners(Args with, Missing missing) {
    // An empty `lacking` keeps run quiet, so Silent needs no branch of its own.
    const bool says = missing == Missing::Logged;
    offer(Slot::LoadBanner, {.with = std::move(with), .lacking = says ? "load_banner not implemented" : ""});
    offer(Slot::ShowBanner, {.lacking = says ? "show_banner not implemented" : ""});
    offer(Slot::HideBanner, {.lacking = says ? "hide_banner not implemented" : ""});
}

void Network::offerReadiness(Readiness readiness) {
    is_rewarded_video_ready = [this, readiness = std::move(readiness)](const Hook& hook) {
        if (readiness.logsName) debug("is_rewarded_video_ready");
        const std::optional<Json> arguments = argumentsFrom(hook, readiness.with);
        // `instead` is asked even when the hook lacks an id. Without it, a missing id means no,
        // and the plugin is not asked.
        return logged("is_rewarded_video_ready: ",
                      readiness.instead
                          ? readiness.instead()
                          : arguments && json::isSet(plugin.invoke(readiness.call, *arguments)));
    };
}

void Network::offerCachedReadiness() {
    offerReadiness({.instead = [this] { return rewarded_video_preloaded; }});
}

void Network::hearSystemEvents(std::function<void(SystemEvent)> handler) {
    onSystemEvent = [this, handler = std::move(handler)](SystemEvent event) {
        debug(kettle::nameOf(event));
        if (handler) handler(event);
    };
}

// Builds the plugin's arguments in the order of `args`. A missing plain value gives nullopt, while
// the IfAny kinds leave a null in their place: Pid with SidIfAny gives [pid, null] for a hook that
// has no sid, and nullopt for one that has no pid. Empty `args` give an empty array, which still
// counts as complete.
std::optional<Json> Network::argumentsFrom(const Hook& hook, const Args& args) {
    Json list = Json::array();
    for (const Arg arg : args) {
        switch (arg) {
            case Arg::Pid:
            case Arg::PidIfAny: list.push_back(orNull(hook.pid)); break;
            case Arg::Sid:
            case Arg::SidIfAny: list.push_back(orNull(hook.sid)); break;
            case Arg::Tid: list.push_back(orNull(hook.tid)); break;
            case Arg::YAlign: list.push_back(hook.yAlign()); break;
            case Arg::Size: list.push_back(json::text(hook.field("size")).value_or("small")); break;
        }
        if (list.back().is_null() && arg != Arg::PidIfAny && arg != Arg::SidIfAny) return std::nullopt;
    }
    return list;
}

// Carries out one offered operation: log, collect arguments, report, then act. The report comes
// before the plugin is looked at, so it counts requests and not successful calls.
Network::Operation::Answer Network::run(const SlotRule& rule, const Route& route, const Hook& hook) {
    debug(route.logAs.empty() ? rule.name : route.logAs);
    const std::optional<Json> arguments = argumentsFrom(hook, route.with);
    if (arguments || route.reportsAlways.value_or(rule.reportsAlways))
        report(route.reportAs.value_or(rule.report));
    const bool plain = route.returns == Returns::Nothing;
    // With an id missing, even a PluginLoaded route answers false, whether the plugin is there or
    // not.
    if (!arguments) return plain ? std::nullopt : Operation::Answer(false);

    // The order matters for a route that has both: without a plugin, withoutPlugin wins over
    // `instead`.
    if (!plugin && route.withoutPlugin) return route.withoutPlugin(hook);
    if (route.instead) return route.instead(hook);
    const Outcome outcome = send(rule, route, hook, *arguments);
    if (outcome == Outcome::NotReady && !route.otherwise.empty()) debug(route.otherwise);
    if (outcome == Outcome::Lacking && !route.lacking.empty()) debug(route.lacking);
    if (plain) return std::nullopt;
    // PluginLoaded ignores the outcome. If the plugin is there but lacks the operation, such a
    // route answers true and a Sent route false.
    return route.returns == Returns::PluginLoaded ? static_cast<bool>(plugin) : outcome == Outcome::Sent;
}

// Makes the plugin call once the checks have passed, and says which kind of check stopped it so
// that run can pick the debug line.
Network::Outcome Network::send(const SlotRule& rule, const Route& route, const Hook& hook,
                               const Json& arguments) {
    if (!plugin) return Outcome::NotReady;  // nothing is ever ready without it
    const std::string_view call = route.call.empty() ? rule.call : route.call;
    if (!plugin.offers(call)) return Outcome::Lacking;
    // A plugin that lacks the `when` question answers null, which counts as not ready.
    if (!route.when.empty() && !json::isSet(plugin.invoke(route.when, arguments))) return Outcome::NotReady;
    if (rule.slot == Slot::ShowRewarded) {
        if (!is_rewarded_video_ready(hook)) return Outcome::NotReady;
        // Cleared before the call, so that a preload event that arrives during it is not
        // overwritten.
        rewarded_video_preloaded = false;
    }
    plugin.invoke(call, arguments);
    return Outcome::Sent;
}

void Network::startWithPid(const InitParams& params) {
    report("init");
    // Returning before listen matters here: the next init comes through this method again and
    // would otherwise subscribe a second time.
    if (!params.pid) return postponeStart();
    plugin.call("init", *params.pid);
    listen();
}

void Network::startWithPidAndSid(const InitParams& params) {
    if (params.pid && params.sid) {
        report("init");
        plugin.call("init", *params.pid, *params.sid);
    }
    listen();
}

void Network::listen() {
    onEvent(profile.eventName, [this](const Json& event) { on_adsRequest(event); });
}

void Network::on_adsRequest(const Json& event) {
    dump(event);
    // The dump above comes first, so another provider's events still show in the log although they
    // go no further.
    if (profile.checksProvider && json::field(event, "provider") != profile.key) return;
    const std::string type = json::textForm(json::field(event, "type"));
    const std::string status = json::textForm(json::field(event, "status"));
    notice(type, status);
    map(type, status, event);
}

void Network::dump(const Json& event) const {
    const std::string name = profile.dumpName.empty() ? capitals(profile.key) : std::string(profile.dumpName);
    frame.utils.print_r(event, name + " ADS EVENT:");
}

// A status without a row is dropped, and a row without an action is only reported. The rest become
// ad events with the plugin's event attached.
void Network::map(std::string_view type, std::string_view status, const Json& event) {
    const EventMap::Row* row = profile.events.find(EventMap::kindOf(type), status);
    if (row == nullptr) return;
    report(row->report);
    if (!row->action) return;
    // `success` may be unset, and the comparison then gives false. Only a rewarded preload with an
    // explicit true makes the cached answer yes. It is stored before the dispatch, so listeners
    // already see the new value.
    if (row->kind == Kind::Rewarded && row->action == Action::Preload)
        rewarded_video_preloaded = row->success == true;

    AdEvent adEvent{.name = EventMap::eventOf(row->kind),
                    .provider = profile.key,
                    .action = *row->action,
                    .success = row->success,
                    .pluginEvent = event};
    if (row->carries == EventMap::Carries::Info) adEvent.info = json::field(event, "info");
    if (row->carries == EventMap::Carries::Data) adEvent.data = json::field(event, "data");
    adEvent.dispatch(engine());
}

void Network::answer(Kind kind, Action action, bool success) const {
    AdEvent{.name = EventMap::eventOf(kind), .provider = profile.key, .action = action, .success = success}
        .dispatch(engine());
}

// An empty action writes nothing. The show, hide and destroy rows for banners rely on this, and a
// route can use an empty reportAs to stay out of analytics.
void Network::report(std::string_view action) const {
    if (!action.empty()) lib_ads_utils.log({.category = "ads_" + profile.key, .action = std::string(action)});
}

bool Network::logged(std::string_view label, bool answer) const {
    debug(fmt::format("{}{}", label, answer));
    return answer;
}

// Goes through init and not start, so a second press only writes the init line, unless the start
// was postponed.
Callback Network::starts(InitParams params) {
    return [this, params = std::move(params)] { init(params); };
}

// The operation is held by reference and the hook by value. Pass an adapter's member, not a
// temporary, or the button is left with a dangling reference.
Callback Network::runs(const Operation& operation, Hook hook) {
    return [&operation, hook = std::move(hook)] { operation(hook); };
}

// Only the arguments are stored in the callback; the operation name stays a view, so its text must
// outlive the button. The same holds for the label and question in asks.
Callback Network::calls(std::string_view operation, Json arguments) const {
    return [this, operation, arguments = std::move(arguments)] { plugin.invoke(operation, arguments); };
}

Callback Network::asks(std::string_view label, std::string_view question, Json arguments) const {
    return [this, label, question, arguments = std::move(arguments)] {
        logged(label, json::isSet(plugin.invoke(question, arguments)));
    };
}

// Without a label the question is still put, since an operation made by offerReadiness writes the
// answer to the log itself.
Callback Network::asksReadiness(std::optional<std::string_view> label, Hook hook) const {
    return [this, label, hook = std::move(hook)] {
        const bool ready = is_rewarded_video_ready(hook);
        if (label) logged(*label, ready);
    };
}

Section Network::bannerButtons(const Hook& hook) const {
    return {{"Show banner", runs(load_banner, hook)}, {"Hide banner", runs(hide_banner)}};
}

Section Network::interstitialButtons(const Hook& hook, const std::string& suffix) const {
    return {{"Load interstitial" + suffix, runs(load_interstitial, hook)},
            {"Show interstitial" + suffix, runs(show_interstitial, hook)}};
}

Section Network::rewardedButtons(const Hook& hook, const std::string& suffix) const {
    return {{"Load Rewarded" + suffix, runs(load_rewarded_video, hook)},
            {"Show Rewarded" + suffix, runs(show_rewarded_video, hook)},
            {"Rewarded Ready" + suffix, asksReadiness("video ready: ", hook)}};
}

// The device list is read when the section is built, not when the button is pressed. Clearing uses
// `call`, which takes arguments one by one, so the empty array is itself the argument; given to
// `calls`, it would mean no arguments.
Section Network::testDeviceButtons() const {
    return {{"Set Test Devices",
             calls("set_test_devices", Json::array({orNull(lib_ads_utils.get_test_devices())}))},
            {"List Test Devices", calls("list_test_devices")},
            {"Clear Test Devices", [this] { plugin.call("set_test_devices", Json::array()); }}};
}

// `field` becomes a key of the event beside "name" and "provider", so it must be neither of these.
void Network::inform(std::string_view field, Json value) const {
    engine().bus().dispatch({{"name", "info_event"}, {"provider", profile.key}, {field, std::move(value)}});
}

}  // namespace kettle::ads
