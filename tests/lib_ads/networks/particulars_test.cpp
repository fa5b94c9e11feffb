/*
 * Pins down where single ad networks depart from one another: cached readiness, return values of
 * shows, fallbacks on the native library, timeouts, test slots and debug buttons. Most tests load
 * one adapter with a few settings overridden, call it or press its panel, and compare the text
 * from sent, which empties the record for the next step. Events that a plugin would raise are
 * played in with emit or a stubbed answer, and time moves on by step and wait. The last test runs
 * the whole app instead, to follow an impression from the bus to analytics and attribution.
 */
#include "engine/display/push_button.h"
#include "engine/io/bus.h"
#include "engine/native/plugins.h"
#include "frame/text.h"
#include "lib_ads/networks/lib_ads_adcolony.h"
#include "lib_ads/networks/lib_ads_admob.h"
#include "lib_ads/networks/lib_ads_ironsource.h"
#include "network_test.h"
#include "support/app_test.h"

namespace kettle::test {
namespace {

using ads::Hook;
using testing::ElementsAre;
using testing::HasSubstr;

class Networks : public NetworkTest {
public:
    // Has to follow load, which makes a new frame and would drop what is set here. The tests call
    // it after init, so an adapter must read the field at the time of use.
    void useNativeLibrary() const { frame().nilopaLib = engine().plugins().load("nilopaLib"); }
    // Exit comes last because adapters tear down on it; the texts expected below end these events
    // with a destroy call.
    void sendSystemEvents() const {
        for (const auto event :
             {SystemEvent::Start, SystemEvent::Suspend, SystemEvent::Resume, SystemEvent::Exit}) {
            adapter().onSystemEvent(event);
        }
    }
    [[nodiscard]] bool ready() const { return adapter().is_rewarded_video_ready(kHook); }
};

// These three keep their own flag: a loaded event sets it, a show or a noads event clears it, and
// the plugin's answer plays no part.
TEST_F(Networks, CachedReadinessFollowsEventsAndShows) {
    for (const auto& [key, event] :
         {std::pair{"fyber", "FyberEvent"}, {"mytarget", "MyTargetEvent"}, {"smaato", "SmaatoEvent"}}) {
        SCOPED_TRACE(key);
        loadStarted(key);
        setReady(true);
        // The plugin already says it is ready here, so false proves that only the event counts.
        EXPECT_FALSE(ready());
        adapter().show_rewarded_video(kHook);
        // With nothing loaded, fyber still passes the show on to its plugin, while the other two
        // merely report the action.
        EXPECT_EQ(sent(), key == std::string("fyber") ? "[rewarded_show] show_video()" : "[rewarded_show]");
        emit(event, "rewardedVideo", "loaded");
        EXPECT_TRUE(ready());
        adapter().show_rewarded_video(kHook);
        EXPECT_FALSE(ready());
        emit(event, "rewardedVideo", "loaded");
        emit(event, "rewardedVideo", "noads");
        EXPECT_FALSE(ready());
    }
}

TEST_F(Networks, SomeShowsSayWhetherTheyWentAhead) {
    using Show = ads::Adapter::Operation ads::Adapter::*;
    // The rows cross plugin and readiness to show what the answer depends on. For kidoz, mobvista
    // and smaato it is the plugin's presence: true with a plugin that is not ready, false without
    // one. For chartboost and unityads it is readiness, and admob gives no answer at all.
    const struct {
        const char* network;
        Show show;
        bool withPlugin;
        bool ready;
        std::optional<bool> answer;
    } cases[] = {
        {"chartboost", &ads::Adapter::show_interstitial, true, true, true},
        {"chartboost", &ads::Adapter::show_interstitial, true, false, false},
        {"kidoz", &ads::Adapter::show_rewarded_video, true, false, true},
        {"kidoz", &ads::Adapter::show_rewarded_video, false, true, false},
        {"mobvista", &ads::Adapter::show_video, true, false, true},
        {"mobvista", &ads::Adapter::show_video, false, true, false},
        {"smaato", &ads::Adapter::show_video, true, false, true},
        {"smaato", &ads::Adapter::show_video, false, true, false},
        {"unityads", &ads::Adapter::show_rewarded_video, true, true, true},
        {"unityads", &ads::Adapter::show_rewarded_video, true, false, false},
        {"admob", &ads::Adapter::show_interstitial, true, true, std::nullopt},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.network);
        loadStarted(test.network, {.withPlugin = test.withPlugin});
        setReady(test.ready);
        EXPECT_EQ((adapter().*test.show)(kHook), test.answer);
    }
    // Ready and with its plugin, unityads still answers false, because this hook has no sid.
    loadStarted("unityads");
    setReady(true);
    EXPECT_EQ(adapter().show_rewarded_video({.pid = "P"}), false);
}

TEST_F(Networks, AShowThatFindsNothingReadySaysSoAlsoWithoutThePlugin) {
    const std::vector<std::tuple<const char*, ads::Adapter::Operation ads::Adapter::*, const char*>> cases{
        {"applovin", &ads::Adapter::show_rewarded_video, "Rewarded not ready"},
        {"huawei", &ads::Adapter::show_interstitial, "interstitial not ready"},
        {"huawei", &ads::Adapter::show_rewarded_video, "rewarded not ready"}};
    for (const bool withPlugin : {true, false}) {
        for (const auto& [network, show, line] : cases) {
            loadStarted(network, {.withPlugin = withPlugin});
            setReady(false);
            // The log may already hold lines from loading, so only what the show adds is searched.
            const std::size_t before = log().size();
            (adapter().*show)(kHook);
            EXPECT_THAT(log().substr(before), HasSubstr(line)) << network << " " << withPlugin;
        }
    }
}

TEST_F(Networks, AMissingBannerOperationIsNamedInTheLog) {
    using Operation = ads::Adapter::Operation ads::Adapter::*;
    const std::vector<std::tuple<Operation, std::string, std::string>> operations{
        {&ads::Adapter::load_banner, "load_banner", "[banner_load]"},
        {&ads::Adapter::show_banner, "show_banner", ""},
        {&ads::Adapter::hide_banner, "hide_banner", ""}};
    for (const std::string key : {"inmobi", "mytarget"}) {
        for (const auto& [operation, name, report] : operations) {
            SCOPED_TRACE(key);
            SCOPED_TRACE(name);
            // The plugin itself is there and lacks just this one operation. Loading still reports
            // its action before the gap is noticed, hence [banner_load] in the table, while show
            // and hide report nothing.
            loadStarted(key, {.lacking = {name}});
            (adapter().*operation)(kHook);
            EXPECT_TRUE(logged("LIB_ADS_" + capitals(key) + " (") && logged(name + " not implemented"));
            EXPECT_EQ(sent(), report);
        }
    }
}

TEST_F(Networks, AStartThatTakesBothIdsWaitsForBoth) {
    for (const std::string key : {"chartboost", "kidoz"}) {
        // One id at a time; with the other missing not even [init] is reported. This needs load,
        // since loadStarted would already have started the adapter with both ids.
        for (const ads::InitParams& params : {ads::InitParams{.pid = "P"}, ads::InitParams{.sid = "S"}}) {
            SCOPED_TRACE(key);
            load(key);
            forgetEvents();
            adapter().init(params);
            EXPECT_EQ(sent(), "");
        }
    }
}

TEST_F(Networks, AdMobTakesBannerMeasuresFromHookSettingsAndScreen) {
    // The height is no number and falls back to 50.0, while "320" is taken as 320.0. Alignment
    // comes from the hook too, and FLUID from the settings.
    const Hook hook{.pid = "P",
                    .fields = {{"yAlign", "bottom"}, {"banner_width", "320"}, {"banner_height", "tall"}}};
    loadStarted("admob", {.device = "iphone", .set = {{"banner_size", "FLUID"}}});
    adapter().load_banner(hook);
    EXPECT_EQ(sent(), "[banner_load] load_banner(P,false,true,false,bottom,portrait,FLUID,320.0,50.0,45)");

    // No device is named, so Build derives iphone from the itunes store.
    loadStarted("admob", {.store = "itunes"});
    openPanel();
    press("Show banner (CUSTOM)");
    // The action stands first only because sent lists actions before plugin calls; it says nothing
    // about its order against destroy_banner.
    EXPECT_EQ(sent(),
              "[banner_load] destroy_banner() "
              "load_banner(test-itunes-admob-banner-pid,false,true,false,top,portrait,CUSTOM,300.0,40.0,0)");
    // The label carries the state, so finding this button also proves that the sticker was on; the
    // press sends false and the label turns to OFF.
    press("Banner sticker: ON");
    EXPECT_EQ(sent(),
              "set_auto_banner_sticker(false,2) get_auto_banner_sticker() show_banner_sticker(false)");
    EXPECT_TRUE(sees("Banner sticker: OFF"));
}

TEST_F(Networks, AdMobMediatesOnlyOnPlay) {
    for (const bool play : {true, false}) {
        load("admob", {.store = play ? "play" : "amazon", .set = {{"admob_mediation", true}}});
        adapter().init({.sid = "S"});
        // On play with mediation the start goes to a plugin of its own, with _mediation added to
        // the name; on amazon the plain plugin gets it and the last argument turns false.
        // ElementsAre also demands exactly one such call.
        EXPECT_THAT(pluginCalls(pluginName() + (play ? "_mediation" : ""), "init"),
                    ElementsAre(Json{"S", false, true, play}));
    }
}

TEST_F(Networks, AdMobHasNativeAdsAndAnInspectorButton) {
    loadStarted("admob", {.set = {{"debug", false}}});
    auto& admob = dynamic_cast<ads::AdMob&>(adapter());
    admob.load_native_ad(kHook);
    admob.show_native_ad();
    // With debug overridden to false no button is made unless the second argument forces it, as in
    // the next call.
    EXPECT_EQ(admob.generate_ad_inspector_button({}), nullptr);
    admob.generate_ad_inspector_button({.at = {100, 100}}, true);
    tap({100, 100});
    EXPECT_EQ(sent(), "load_native_ad(P,false,true,false,top,portrait) show_native_ad() open_ad_inspector()");
}

TEST_F(Networks, AdMobFallsBackOnTheNativeLibrary) {
    loadStarted("admob", {.set = {{"dff", true}, {"child_directed", false}}, .withPlugin = false});
    useNativeLibrary();
    adapter().load_interstitial(kHook);
    adapter().load_banner(kHook);
    adapter().show_interstitial(kHook);
    step();
    // The show has asked isLoaded but no show_interstitial follows, since nothing has answered
    // true yet.
    EXPECT_EQ(sent(),
              "[interstitial_load] [banner_load] [interstitial_show] "
              "Admob(load_interstitial,P,production,null,dff) "
              "Admob(load_banner,P,production,no,dff,null,top) Admob(isLoaded,null,null,null,null)");

    // One stub answers every Admob command with true, whatever its first argument, so from here on
    // both kinds of ad count as loaded.
    host().plugins().stub("nilopaLib", "Admob", true);
    sendSystemEvents();
    step();
    adapter().show_rewarded_video(kHook);
    EXPECT_EQ(sent(),
              "[rewarded_show] Admob(on_pause) Admob(on_resume) Admob(isVideoLoaded,null,null,null,null) "
              "Admob(on_destroy) Admob(show_video)");
    // The show has used up the video, though the stub would still say yes.
    EXPECT_FALSE(ready());
    adapter().show_interstitial(kHook);
    step();
    EXPECT_THAT(sent(), HasSubstr("Admob(show_interstitial)"));

    // On itunes the same fallback sends another argument list: test instead of production, and
    // child_directed, which is no longer overridden to false. Suspend leaves no call here, where
    // play sent on_pause.
    loadStarted("admob", {.store = "itunes", .set = {{"ads_test_mode", true}}, .withPlugin = false});
    useNativeLibrary();
    adapter().load_banner(kHook);
    adapter().onSystemEvent(SystemEvent::Suspend);
    EXPECT_EQ(sent(), "[banner_load] Admob(load_banner,P,test,child_directed,smart_p,0,0)");
}

TEST_F(Networks, ChartboostFallsBackOnTheNativeLibraryAndThenHasNoVideos) {
    loadStarted("chartboost", {.withPlugin = false});
    useNativeLibrary();
    // Stubbed before the show, so that isLoaded is answered with true and the show goes through.
    host().plugins().stub("nilopaLib", "Chartboost", true);
    adapter().load_interstitial(kHook);
    adapter().show_interstitial(kHook);
    sendSystemEvents();
    EXPECT_EQ(
        sent(),
        "[interstitial_load] [interstitial_show] Chartboost(load) Chartboost(isLoaded) Chartboost(show) "
        "Chartboost(on_pause) Chartboost(on_resume) Chartboost(destroy)");
    // The native library is not asked for videos. The adapter reports noads and a failed preload
    // by itself, so whoever waits for the load still gets an answer.
    adapter().load_rewarded_video(kHook);
    EXPECT_EQ(sent(), "[rewarded_load] [rewarded_noads] <video:preload=false>");
}

TEST_F(Networks, FyberUsesTheNativeLibraryOnIos) {
    load("fyber", {.store = "itunes"});
    adapter().init(ads::InitParams::of(kHook));
    adapter().load_banner({});
    adapter().load_rewarded_video({});
    sendSystemEvents();
    // The plugin is not withheld, yet every call goes to the Fyber operation of the native
    // library. Of the four system events just one leaves a call, the destroy_banner at the end.
    EXPECT_EQ(sent(),
              "[init] [banner_load] [rewarded_load] Fyber(init,P,S) Fyber(create_banner,top,portrait) "
              "Fyber(load_video) Fyber(destroy_banner)");
}

TEST_F(Networks, TheWindowsBridgeSpeaksToTheHostShell) {
    loadStarted("admob", {.store = "windows"});
    adapter().load_banner(kHook);
    Plugin& bridge = *frame().nilopaLib;
    // A word that is not a known command is taken as an ad unit, as "unit" is here, with the next
    // argument as its mode.
    for (const char* command : {"hide", "show", "destroy", "on_pause", "on_resume", "unit"})
        bridge.call("loadAdmob", command, "test");
    bridge.call("loadAdmobInterstitial", "unit", "test");
    bridge.call("loadChartboost");
    std::vector<Json> heard;
    for (const Json& entry : events("bus")) heard.push_back(entry["event"]);
    // Eight bridge calls give five events: on_pause, on_resume and loadChartboost are swallowed.
    // All bus events are compared, so an additional one would fail the test as well.
    EXPECT_EQ(Json(heard), Json::parse(R"([
        {"name": "hideAdMobBanner"}, {"name": "unhideAdMobBanner"}, {"name": "removeAdMobBanner"},
        {"name": "showAdMobBanner", "ad_unit_id": "unit", "ad_mode": "test"},
        {"name": "showAdMobInterstitial", "ad_unit_id": "unit", "ad_mode": "test"}])"));
}

TEST_F(Networks, AdColonySplitsItsZonesAndOnIosWaitsWithTheTestMode) {
    load("adcolony", {.store = "itunes"});
    // The sid is split at its commas and empty pieces are dropped, so "a,,b,c" becomes three
    // zones.
    adapter().init({.pid = "P", .sid = "a,,b,c"});
    EXPECT_EQ(sent(), "[init] SetDebugMode(true) init(P,[a,b,c],false,true)");
    // On itunes the test mode is sent only after the plugin has confirmed its start; the text
    // above shows init without it.
    emit("AdColonyEvent", "init", "success");
    EXPECT_EQ(sent(), "set_test_mode(false)");

    load("adcolony");
    // Zones given as a list are passed on unsplit: "a,b" stays a single zone.
    adapter().init({.pid = "P", .sids = {"a,b", "c"}});
    EXPECT_EQ(pluginCalls(pluginName(), "init").at(0).at(1), Json::array({"a,b", "c"}));
    // Asked only to empty the record, so the next text holds just the direct call.
    sent();
    dynamic_cast<ads::AdColony&>(adapter()).set_test_mode(true);
    EXPECT_EQ(sent(), "set_test_mode(true)");
}

TEST_F(Networks, AppodealListsItsTypesAndHearsItsBinding) {
    load("appodeal");
    adapter().init(
        {.pid = "P",
         .types = {ads::AdType::RewardedVideo, ads::AdType::InterstitialVideo, ads::AdType::Banner}});
    // Three types go in and two come out, in another order: InterstitialVideo has no place in the
    // plugin's list.
    EXPECT_THAT(sent(), HasSubstr("supported_ad_types:[banner,rewardedVideo]"));
    adapter().load_banner(kHook);
    // There is no load call for banners; the adapter asks whether one is there and reports
    // show=false when it is not.
    EXPECT_EQ(sent(), "[banner_load] is_loaded(banner,top) <banner:show=false>");

    // Type, phase and the text expected. A closed interstitial is announced, while a closed
    // rewarded video says nothing; the reward data travels with playback_ended.
    const std::vector<std::array<std::string, 3>> cases{
        {"interstitial", "init", ""},
        {"interstitial", "loaded", "[interstitial_loaded]"},
        {"interstitial", "closed", "[interstitial_closed] <interstitial:closed>"},
        {"rewardedVideo", "failed", "[rewarded_noads]"},
        {"rewardedVideo", "playback_began", "[rewarded_displayed] <video:displayed>"},
        {"rewardedVideo", "playback_ended", "[rewarded_finished] <video:playback_ended=true+coins>"},
        {"rewardedVideo", "closed", ""}};
    for (const auto& [type, phase, expected] : cases) {
        load("appodeal");
        // The answer to init reaches the adapter as an event on the next step, not during init.
        // That is why forgetEvents can stand between the two without losing it.
        stub("init", {{"type", type}, {"phase", phase}, {"data", "coins"}});
        adapter().init({.pid = "P"});
        forgetEvents();
        step();
        EXPECT_EQ(sent(), expected) << type << " " << phase;
    }
}

TEST_F(Networks, HuaweiAlternatesItsTestSlots) {
    loadStarted("huawei", {.set = {{"huawei_ads_test_ids", true}}});
    // Four hooks give three loads: the empty one is dropped and does not advance the alternation,
    // so the slots run image, video, image.
    for (const Hook& hook : {kHook, Hook{}, kHook, kHook}) adapter().load_interstitial(hook);
    adapter().load_rewarded_video(kHook);
    EXPECT_THAT(sent(),
                testing::EndsWith("] load_interstitial(madeupimage001) load_interstitial(madeupvideo002) "
                                  "load_interstitial(madeupimage001) load_video(madeupreward03)"));
}

TEST_F(Networks, SuperAwesomeFollowsTheParentalGate) {
    load("superawesome", {.set = {{"parental_gate", true}, {"ads_test_mode", true}}});
    adapter().init({});
    // EndsWith skips the reported actions and fixes the order of the calls: both modes are set
    // after init.
    EXPECT_THAT(sent(), testing::EndsWith("init() set_test_mode(true) set_parental_gate_mode(true)"));
}

TEST_F(Networks, VungleAnswersForASilentNetworkOnIos) {
    // An itunes adapter gives the network 15 seconds to report on a load, then asks the plugin
    // itself and announces the answer.
    loadStarted("vungle", {.store = "itunes"});
    stub("is_interstitial_loaded", true);
    adapter().load_interstitial(kHook);
    adapter().load_rewarded_video(kHook);
    wait(10s);
    // This restarts the interstitial's wait at 10 s with a new sid, so it ends at 25 s, while the
    // video's still ends at 15 s.
    adapter().load_interstitial({.sid = "later"});
    forgetEvents();
    // Now at 24.9 s: only the video's wait has run out, and its question was not stubbed to be
    // true. The next 0.2 s pass the 25 s mark.
    wait(14900ms);
    EXPECT_EQ(sent(), "is_video_loaded(S) <video:preload=false>");
    wait(200ms);
    EXPECT_EQ(sent(), "is_interstitial_loaded(later) <interstitial:preload=true>");

    // Three ways to end a wait early: an event from the network, the app's exit, and a new adapter
    // on play, which sets no such wait. The last has to stay last, as it leaves the play adapter
    // in place.
    const std::vector<Callback> endings{[&] { emit("VungleEvent", "interstitial", "noads"); },
                                        [&] { adapter().onSystemEvent(SystemEvent::Exit); },
                                        [&] { loadStarted("vungle"), adapter().load_interstitial(kHook); }};
    for (const Callback& ending : endings) {
        adapter().load_interstitial(kHook);
        ending();
        forgetEvents();
        // Longer than the 15 s, so a wait that survived its ending would show up as a question to
        // the plugin.
        wait(16s);
        EXPECT_EQ(sent(), "");
    }
}

TEST_F(Networks, VunglesPanelLiftsTheIdRestrictionAndTogglesConsent) {
    // Not loadStarted, because the panel's own Init button has to do the start.
    load("vungle");
    openPanel();
    press("Init");
    EXPECT_THAT(sent(), testing::EndsWith("rewarded-sid],false,true,false,true)"));
    press("GDPR Status Toggle");
    // Set between the two presses, so only what is asked from here on hears 1.
    stub("get_gdpr_status", 1);
    press("Set GDPR Consent to 0");
    // Both presses are in this text, as sent was last asked after Init. The consent button then
    // offers the opposite value.
    EXPECT_THAT(sent(), testing::EndsWith("set_gdpr_status(1) get_gdpr_status() set_gdpr_status(4)"));
    EXPECT_TRUE(sees("Set GDPR Consent to 1"));
}

TEST_F(Networks, IronSourceAsMediatorHasBannersAndATestSuite) {
    const Json set{{"banners_disabled", false},
                   {"ironsource_demandOnly", true},
                   {"ironsource_rv_manual_mode", false},
                   {"ironsource_test_suite", true},
                   {"banner_sticker", 0}};
    load("ironsource", {.store = "itunes", .set = set});
    adapter().init({.pid = "P"});
    // Pressed before any panel is open: with the setting on, the button stands on the stage by
    // itself.
    press("IS Test Suite");
    EXPECT_EQ(
        sent(),
        "[init] SetDebugMode(true,false) set_rv_manual_mode(false) set_banners_enabled(true) "
        "enable_impression_listener(true) enable_test_suite(true) init(P,false,true,true,true,false,false) "
        "set_auto_banner_sticker(false,0) get_auto_banner_sticker() check_integration() launch_test_suite()");
    // A hook without a sid is ignored and not even reported, so the text below holds one load,
    // that of the next line. Its width "wide" is no number and becomes 320.0.
    adapter().load_banner({.pid = "P"});
    adapter().load_banner({.sid = "S", .fields = {{"banner_width", "wide"}}});
    EXPECT_EQ(sent(), "[banner_load] load_banner(S,top,BANNER,320.0,50.0)");

    openPanel();
    forgetEvents();
    press("Rewarded Ready");
    EXPECT_TRUE(logged("is_rewarded_video_ready: false"));
    EXPECT_EQ(busEvents("info_event").at(0)["rewarded_ready"], "false");
    forgetEvents();
    press("Banner pos: top");
    press("Show banner CUSTOM");
    // The old banner is destroyed at once and the new one loaded only after a short delay, hence
    // the wait before the next look. The position button has already switched top to bottom.
    EXPECT_EQ(sent(), "destroy_banner()");
    wait(120ms);
    EXPECT_EQ(sent(),
              "[banner_load] load_banner(test-itunes-ironsource-banner-sid,bottom,CUSTOM,400.0,40.0)");
}

TEST_F(Networks, IronSourceMakesOneTestSuiteButtonAndOnlyWhenAskedTo) {
    load("ironsource", {.set = {{"debug", false}, {"ironsource_test_suite", true}}});
    // Drops what loading itself has sent, so the text below counts only the calls made here.
    sent();
    auto& ironSource = dynamic_cast<ads::IronSource&>(adapter());
    EXPECT_EQ(ironSource.load_test_suite(), nullptr);
    PushButton* button = ironSource.load_test_suite(true);
    ASSERT_NE(button, nullptr);
    // A second request returns the existing button, though enable_test_suite goes out again; the
    // text below has it twice.
    EXPECT_EQ(ironSource.load_test_suite(true), button);
    tap(button->contentBounds().centre());
    EXPECT_EQ(sent(), "enable_test_suite(true) enable_test_suite(true) launch_test_suite()");

    // With the setting off, even the forcing argument brings no button.
    load("ironsource", {.set = {{"ironsource_test_suite", false}}});
    EXPECT_EQ(dynamic_cast<ads::IronSource&>(adapter()).load_test_suite(true), nullptr);
}

TEST_F(Networks, ButtonsThatOnlySomeSettingsBringWorkWithAndWithoutThePlugin) {
    const Json set{{"banners_disabled", false}, {"ironsource_test_suite", true}, {"applovin_max", true}};
    for (const auto& [key, operation] :
         {std::pair{"ironsource", "launch_test_suite"}, {"applovin", "show_mediation_debugger"}}) {
        for (const bool withPlugin : {true, false}) {
            load(key, {.store = "itunes", .set = set, .withPlugin = withPlugin});
            // Every button of the panel is tapped, Init among them, so the adapter is loaded but
            // not started beforehand. Without the plugin the taps must still pass and lead to no
            // call of the operation.
            for (const Node* button : openPanel().children()) tap(button->contentBounds().centre());
            // Long enough for banner loads that a button puts off, as in the IronSource test
            // above.
            wait(120ms);
            EXPECT_EQ(pluginCalls(pluginName(), operation).size(), withPlugin ? 1 : 0) << key;
            EXPECT_FALSE(busEvents("info_event").empty());
            EXPECT_FALSE(sees("NO zone") || sees("Int Load"));
        }
    }
}

using Impressions = AppTest;

TEST_F(Impressions, ReachAttributionAndAnalytics) {
    start({.device = "iphone", .store = "itunes", .debug = true});
    ASSERT_TRUE(app().openPanel("ironsource"));
    tap("Init");
    forgetEvents();
    const auto report = [&](const Json& data) {
        engine().bus().dispatch({{"name", "IronsourceImpressionEvent"}, {"impressionData", data}});
    };
    // Nothing, broken JSON, a number and an object instead of a text: each is ignored without a
    // call to a plugin.
    for (const Json& bad : {Json(), Json("{"), Json(7), Json::object()}) report(bad);
    EXPECT_TRUE(events("plugin").empty());

    // The data is a JSON text inside the event, not an object.
    report(R"({"adNetwork": "net", "adUnit": "banner", "instanceName": "one", "revenue": 0.25})");
    const std::vector<Json> logged = busEvents("analytics_event");
    // Exactly one since forgetEvents, so the four bad reports have left nothing in analytics
    // either.
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(logged[0]["log_name"], "ad_impression");
    // Network, unit and instance name become source, format and unit name, and the revenue stays a
    // number. Platform and currency are not in the report and are filled in on the way.
    EXPECT_EQ(logged[0]["log_params"], Json::parse(R"({
        "ad_platform": {"value": "ironSource", "kind": "string"}, "ad_source": {"value": "net", "kind": "string"},
        "ad_format": {"value": "banner", "kind": "string"}, "ad_unit_name": {"value": "one", "kind": "string"},
        "currency": {"value": "USD", "kind": "string"}, "value": {"value": 0.25, "kind": "double"}})"));
    // Attribution gets the same revenue; only the amount is checked, not its place among the
    // arguments.
    EXPECT_THAT(json::encode(pluginCalls("plugin.nilopa.singular")), HasSubstr("0.25"));
}

}  // namespace
}  // namespace kettle::test
