/*
 * Answers the ad hooks from what the Appodeal plugin already holds, and keeps no ad state on this
 * side. The constructor ties each slot to a function, and loads and shows alike ask is_loaded at
 * the moment the hook runs. start() hands the plugin a callback along with its options, and the
 * events that arrive there are matched through kEvents by type and phase. Interstitial and
 * rewarded calls take their type names from EventMap::typeOf, while the banner calls spell theirs
 * out, so a renamed type has to be changed in both places.
 */
#include "frame/frame.h"
#include "lib_ads/networks/network.h"
#include "lib_ads/networks/networks.h"

namespace kettle::ads {
namespace {

constexpr const char* kTestAppKey = "0123456789abcdef0123456789abcdef0123456789abcdef";
constexpr std::string_view kDumpRule = "--------------------------------------";

// By the `phase` of the binding's events. Loads answer themselves, so what it says of them is only reported.
const EventMap kEvents({
    {Kind::Interstitial, "loaded", "interstitial_loaded"},
    {Kind::Interstitial, "failed", "interstitial_noads"},
    {Kind::Interstitial, "displayed", "interstitial_displayed", Action::Displayed},
    {Kind::Interstitial, "closed", "interstitial_closed", Action::Closed},
    {Kind::Interstitial, "clicked", "interstitial_clicked"},
    {Kind::Rewarded, "loaded", "rewarded_loaded"},
    {Kind::Rewarded, "failed", "rewarded_noads"},
    {Kind::Rewarded, "playback_began", "rewarded_displayed", Action::Displayed},
    {Kind::Rewarded, "playback_ended", "rewarded_finished", Action::PlaybackEnded, true,
     EventMap::Carries::Data},
    {Kind::Rewarded, "clicked", "rewarded_clicked"},
    {Kind::Banner, "loaded", "banner_loaded"},
    {Kind::Banner, "failed", "banner_noads"},
    {Kind::Banner, "clicked", "banner_clicked"},
});

// The order is fixed as banner, interstitial, rewarded, however the types were requested. If none
// of the three is wanted the array stays empty, and start() handles that case on its own.
Json supportedTypes(const InitParams& params) {
    Json types = Json::array();
    if (params.types.contains(AdType::Banner)) types.push_back(EventMap::typeOf(Kind::Banner));
    if (params.types.contains(AdType::Interstitial)) types.push_back(EventMap::typeOf(Kind::Interstitial));
    if (params.types.contains(AdType::RewardedVideo)) types.push_back(EventMap::typeOf(Kind::Rewarded));
    return types;
}

// Appodeal's binding caches ads by itself, so every load is answered at once with what it holds.
class Appodeal : public Network {
public:
    // No event name is given here and start() does not call listen(), because the events come
    // through the callback passed with init.
    explicit Appodeal(const AdapterContext& context)
        : Network(context, {.key = "appodeal",
                            .events = kEvents,
                            .builds = Builds::All,
                            .pluginName = "plugin.appodeal",
                            .debugMode = DebugMode::None}) {
        offer(Slot::LoadInterstitial, {.instead = loads(Kind::Interstitial)});
        offer(Slot::ShowInterstitial, {.instead = shows(Kind::Interstitial)});
        offer(Slot::LoadRewarded, {.instead = loads(Kind::Rewarded)});
        offer(Slot::ShowRewarded, {.instead = shows(Kind::Rewarded)});
        // The hook plays no part in readiness: the plugin is asked by ad type, not by placement.
        offerReadiness({.instead = [this] { return isLoaded(Kind::Rewarded); }});
        offer(Slot::LoadBanner, {.instead = [this](const Hook& hook) { loadBanner(hook); }});
        offer(Slot::ShowBanner, {.instead = [this](const Hook& hook) { showBanner(hook); }});
        offer(Slot::HideBanner, {.instead = [this](const Hook&) { plugin.call("hide", "banner"); }});
    }

private:
    void start(const InitParams& params) override {
        // Without an app key nothing is sent, and the init is not reported either.
        if (!params.pid) return;
        report("init");
        const Json types = supportedTypes(params);
        frame.utils.print_r(types, "supported ad types:");
        Json options{{"app_key", *params.pid}, {"test_mode", settings.ads_test_mode}, {"auto_cache", true}};
        // An empty list is left out, so the plugin sees no type option at all instead of one that
        // names nothing.
        if (!types.empty()) options["supported_ad_types"] = types;
        // The plugin's arguments travel as a JSON array, so the options object is wrapped as its
        // one element.
        plugin.invoke("init", Json::array({options}), *this,
                      [this](const Json& event) { onBindingEvent(event); });
    }

    void onBindingEvent(const Json& event) {
        debug(kDumpRule);
        dump(event);
        debug(kDumpRule);
        // For example, an interstitial event in the phase "closed" becomes interstitial_closed and
        // brings Action::Closed with it.
        map(json::textForm(json::field(event, "type")), json::textForm(json::field(event, "phase")), event);
    }

    [[nodiscard]] bool isLoaded(Kind kind) const { return plugin.ask("is_loaded", EventMap::typeOf(kind)); }
    // Banners are asked for by vertical alignment too. showBanner() passes the same alignment, so
    // the check and the show concern the same position.
    [[nodiscard]] bool isBannerLoaded(const Hook& hook) const {
        return plugin.ask("is_loaded", "banner", hook.yAlign());
    }

    // The operation holds the kind by value and asks the plugin when the hook runs, not when the
    // slot is offered. With nothing cached it answers false at once and starts no load.
    Operation loads(Kind kind) {
        return [this, kind](const Hook&) { answer(kind, Action::Preload, isLoaded(kind)); };
    }

    Operation shows(Kind kind) {
        return [this, kind](const Hook&) {
            if (!isLoaded(kind)) return debug(std::string(EventMap::typeOf(kind)) + " not available");
            plugin.call("show", EventMap::typeOf(kind));
        };
    }

    // A banner load also shows the banner, through the show_banner hook. The answer therefore goes
    // out as Action::Show, after the show, and with false when there was nothing to display.
    void loadBanner(const Hook& hook) const {
        const bool loaded = isBannerLoaded(hook);
        if (loaded) {
            show_banner(hook);
        } else {
            debug("banner not available - load");
        }
        answer(Kind::Banner, Action::Show, loaded);
    }

    // Checks again for itself, since it can be called without a load before it.
    void showBanner(const Hook& hook) const {
        if (!isBannerLoaded(hook)) return debug("banner not available - show");
        plugin.call("show", "banner", hook.yAlign());
    }

    // The banner check uses an empty hook, so it asks about whatever alignment yAlign() gives when
    // none is set.
    Panel panel(const TestParams& /*params*/) override {
        return {.sections = {
                    {{"Init", starts(InitParams{.pid = kTestAppKey})}},
                    {{"Load banner", runs(load_banner)},
                     {"Show banner", runs(show_banner)},
                     {"Hide banner", runs(hide_banner)},
                     {"Banner ready", [this] { logged("banner ready: ", isBannerLoaded({})); }}},
                    interstitialButtons({}) +
                        Section{{"Interstitial ready",
                                 [this] { logged("interstitial ready: ", isLoaded(Kind::Interstitial)); }}},
                    {{"Load rewarded", runs(load_rewarded_video)},
                     {"Show rewarded", runs(show_rewarded_video)},
                     {"Rewarded ready", asksReadiness(std::nullopt)}},
                }};
    }
};

}  // namespace

std::unique_ptr<Adapter> makeAppodeal(const AdapterContext& context) {
    return std::make_unique<Appodeal>(context);
}

}  // namespace kettle::ads
