/*
 * Starts the app again and again with ad settings that are served, cached or damaged, and checks
 * what its ad manager does with them. Files and the clock carry over from one start to the next
 * within a test, which is how caching and expiry are reached. The scripted networks write to
 * `calls` and `started`; history() empties the first and run() the second, so each check sees just
 * what came since the last. The later tests follow providers, preloads and suspension, then work
 * the simulated ads through the manager's panel.
 */
#include "manager_test.h"
#include "support/studio_server.h"

namespace kettle::test {
namespace {

using testing::ElementsAre;

constexpr const char* kPath = "/ads/get_settings_v3.php";
constexpr const char* kCache = "lib_ads_settings.json";

class MediationSettings : public ManagerTest {
protected:
    static Json houseSettings(const char* id, const Json& version = 12) {
        // "pr" goes in as the string "7" and is expected back from the cache as the number 7, so
        // the cache holds the cleaned settings and not the server's text.
        return settingsWith({hook("nilopa", id, {{"v", version}, {"pr", "7"}})}, "play");
    }
    // The house-ad id of a new run's settings.
    std::string run() {
        // Drops the requests of earlier runs, so that requests() tells whether this run asked the
        // server at all.
        server.forgetRequests();
        startScripted({.device = "android", .server = &server});
        step(2);
        // Emptying `started` keeps a provider of an earlier run from answering for this one.
        // "none" means that the house ad was not started with an id.
        return std::exchange(started, {})["nilopa"].pid.value_or("none");
    }
    [[nodiscard]] std::vector<StudioServer::Request> requests() const { return server.requests(kPath); }

    StudioServer server;
};

TEST_F(MediationSettings, AreDownloadedCachedAndRefreshedWhenTheirTimeIsUp) {
    server.onJson(kPath, json::encode(houseSettings("first")));
    EXPECT_EQ(run(), "first");
    EXPECT_EQ(readJson(kCache)["s"]["play"][0]["pr"], 7);
    // Without a cache the request reports version 9. Later runs report the version of the settings
    // they hold: 12 after "first", and 0 after "second", whose "1 3" is no number.
    EXPECT_EQ(requests().at(0).target,
              "/ads/get_settings_v3.php?app=kettle_tots&store=play&version=9&app_version=1.35"
              "&app_version_string=1.35&build=unknown&api=30&as=0");

    server.onJson(kPath, json::encode(houseSettings("second", "1 3")));
    // settingsWith() sets "uh" to "6", a life of six hours. At 5 h 59 min the cache still serves
    // without a request; the further minute below brings it to six hours, and the next run
    // downloads.
    skip(6h - 1min);
    EXPECT_EQ(run(), "first");
    EXPECT_TRUE(requests().empty());

    skip(1min);
    EXPECT_EQ(run(), "second");
    EXPECT_EQ(requests().at(0).query.at("version"), "12");

    skip(6h);
    run();
    EXPECT_EQ(requests().at(0).query.at("version"), "0");
}

TEST_F(MediationSettings, OnceAppliedTheirVersionIsThatOfTheFirstHookLeft) {
    writeFile(kCache, json::encode(settingsWith(
                          {hook("admob", "A", {{"v", 3}}), hook("nilopa", "H", {{"v", 4}})}, "play")));
    run();
    // The first request takes its version from the first hook in the file, which is 3. Once the
    // settings are applied the "admob" hook no longer leads the list, so the next request takes 4
    // from "nilopa".
    EXPECT_EQ(requests().at(0).query.at("version"), "3");
    manager().get_remote_settings();
    wait(100ms);
    EXPECT_EQ(requests().back().query.at("version"), "4");
}

TEST_F(MediationSettings, ABadAnswerNeverReplacesGoodOnesAndOnlyANetworkErrorIsRetriedAtOnce) {
    const Json good = houseSettings("good");
    writeFile(kCache, json::encode(good));
    server.on(kPath,
              {.body = json::encode(houseSettings("cut")), .fault = StudioServer::Reply::Fault::CutOff});
    // A reply cut off on the way does not count as an update. The first turn of the loop below
    // therefore asks again without any skip.
    EXPECT_EQ(run(), "good");

    // In turn: no JSON, a list where an object belongs, another app's settings, hooks that are no
    // list, and a hook without "ty".
    for (const char* answer :
         {"<html>", "[]", R"({"a": "other", "s": {"play": []}})", R"({"a": "kettle_tots", "s": {"play": 3}})",
          R"({"a": "kettle_tots", "s": {"play": [{"p": "nilopa", "pid": "1", "pr": 1}]}})"}) {
        server.onJson(kPath, answer);
        EXPECT_EQ(run(), "good") << answer;
        EXPECT_EQ(requests().size(), 1U);
        EXPECT_EQ(readJson(kCache), good);
        // An answer that arrived but was refused still uses up the six hours, so without this skip
        // the next turn would send no request.
        skip(6h);
    }
    // The loop's last skip lets the first of these runs ask once more and be refused. The second
    // comes right after it and has to keep quiet.
    run();
    run();
    EXPECT_TRUE(requests().empty());
}

TEST_F(MediationSettings, DamagedFilesLeaveTheBuiltInHouseAd) {
    // The damage is JSON that breaks off, JSON of the wrong kind, and an object whose fields have
    // the wrong types. No settings are served here, so the id "42" can come only from the app
    // itself.
    for (const char* damage : {"{", "[1]", R"({"last_update": {}, "adid": [], "s": 1})"}) {
        for (const char* file : {kCache, "lib_ads_data.json", "adid.json"}) writeFile(file, damage);
        EXPECT_EQ(run(), "42");
        EXPECT_TRUE(readJson("adid.json")["adid"].is_string());
    }
}

using AdLifecycle = ManagerTest;

TEST_F(AdLifecycle, WrongTypesAnywhereInTheSettingsDoNoHarm) {
    for (const Json& odd : {Json(true), Json(-1e300), Json("x"), Json::array({1}), Json{{"a", nullptr}}}) {
        std::vector<Json> hooks;
        for (const char* type : {"interstitial", "rewarded_video", "banner"}) {
            // Each key is spoiled once for each of the three types, which makes 36 hooks per
            // start, 35 of them sound in that key. "pid" is not in the list because the scripted
            // adapters dereference it.
            for (const char* key :
                 {"p", "sid", "tid", "s", "pr", "v", "par", "ty", "cap", "mid", "fpe", "bonus"}) {
                hooks.push_back(hook("admob", "A", {{"ty", type}}));
                hooks.back()[key] = odd;
            }
        }
        Json settings = settingsWith(hooks);
        for (const char* key : {"eu", "uh", "tba"}) settings[key] = odd;
        writeFile(kCache, json::encode(settings));
        writeFile("lib_ads_data.json", json::encode({{"ads_counter", {{"cnt", odd}}}, {"bonus", odd}}));
        startScripted({.device = "android", .set = {{"targetPlatform", kStore}}});
        wait(7100ms);
        // Hooks that are unharmed where it matters must still fill, so one bad entry may not take
        // the others down with it.
        EXPECT_TRUE(forceShow()) << odd;
        EXPECT_TRUE(manager().video.is_video_ready("bonus").ready) << odd;
        manager().video.show_video("bonus");
    }
}

TEST_F(AdLifecycle, ProvidersStartASecondApartWithTheirIdsAndTheFirstPreloadWaitsForThem) {
    // Nine hooks come down to four providers. The "native" and "applovin" hooks and the one with
    // an empty "tid" start nothing, the two "vungle" hooks share one start with both sids,
    // "superawesome2" starts "superawesome" with its own id, and "chartboost" with tid 77 starts
    // the house ad.
    startWith({hook("admob", "banner", {{"ty", "native"}}), hook("admob", "A", {{"sid", "app"}}),
               hook("vungle", "V", {{"sid", "one"}}), hook("vungle", "W", {{"sid", "two"}}),
               hook("superawesome", "old"), hook("applovin", "off"), hook("chartboost", "c", {{"tid", ""}}),
               hook("superawesome2", "new"), hook("chartboost", "c", {{"tid", 77}})});
    wait(1100ms);
    EXPECT_EQ(started.size(), 2U);
    // 1100 + 8800 ms is 9.9 s, when nothing may have loaded yet; 200 ms later, at 10.1 s, the
    // first preload must be there.
    wait(8800ms);
    EXPECT_EQ(history(), "");
    wait(200ms);
    EXPECT_EQ(history(), "load A");

    EXPECT_EQ(started.size(), 4U);
    EXPECT_EQ(started["admob"].sid, "app");
    EXPECT_THAT(started["vungle"].sids, ElementsAre("one", "two"));
    EXPECT_EQ(started["superawesome"].pid, "new");
    EXPECT_EQ(started["nilopa"].sid, "77");
}

TEST_F(AdLifecycle, RefusesToStartAndSaysWhy) {
    const std::vector<std::pair<Options, std::string>> cases{
        {{.device = "android", .store = "amazon"}, "ads_disabled"},
        {{.device = "desktop"}, "is_simulator"},
        {{.device = "android", .set = {{"ads_provider_mode", nullptr}}}, "no_provider_mode"},
    };
    for (const auto& [options, info] : cases) {
        start(options);
        wait(200ms);
        // ElementsAre also requires that the refusal is the one event sent, so a start that went
        // on afterwards would fail here.
        EXPECT_THAT(busEvents("lib_ads_v2_event"), ElementsAre(Json{{"name", "lib_ads_v2_event"},
                                                                    {"phase", "init"},
                                                                    {"result", "ads_disabled"},
                                                                    {"info", info}}));
    }
}

TEST_F(AdLifecycle, TheAdIdIsMadeAfreshOnceAndThenKept) {
    writeFile("adid.json", R"({"adid": "the device's"})");
    startWith({});
    const Json first = readJson("adid.json");
    // The stored text is not in the form of an id and gets replaced. 36 characters is the length
    // of a UUID with its hyphens.
    EXPECT_EQ(first["adid"].get<std::string>().size(), 36U);
    // Another seed would lead to another id, so an equal one must have been read from the file.
    startScripted({.device = "android", .seed = 2});
    EXPECT_EQ(manager().mediation.lib_ads_utils.ADID, first["adid"].get<std::string>());
}

TEST_F(AdLifecycle, StartsAfreshOnlyAfterMoreThanAnHourAway) {
    serve({hook("admob", "A", {{"ty", "banner"}})});
    const auto stayAway = [&](std::chrono::seconds time) {
        engine().send(SystemEvent::Suspend);
        skip(time);
        engine().send(SystemEvent::Resume);
        wait(5100ms);
    };
    // The "load A" is the one that serve() waited for. Exactly an hour away adds nothing to it,
    // while one second more destroys the banner and loads it anew.
    stayAway(1h);
    EXPECT_EQ(history(), "load A");
    stayAway(1h + 1s);
    EXPECT_EQ(history(), "destroy A, load A");
}

TEST_F(AdLifecycle, RemovingAdsLeavesOnlyForcedRewardedVideos) {
    serve({hook("admob", "A"), hook("admob", "R", {{"ty", "rewarded_video"}})},
          {{"force_show_rewarded", true}});
    // Forgets the loads made before the removal, so that "load R" below is known to come after it.
    calls.clear();
    manager().remove_ads();
    wait(20s);
    // Not even a forced call brings up an interstitial now, although hook A was there before.
    EXPECT_FALSE(forceShow());
    EXPECT_EQ(history(), "load R");
    EXPECT_EQ(frame().nilopa_settings.showAds, false);
}

TEST_F(AdLifecycle, OnlyDisplaysClicksAndRewardsReachAnalytics) {
    startWith({});
    forgetEvents();
    const ads::AdUtils& utils = manager().mediation.lib_ads_utils;
    utils.log({"ads_admob", "interstitial_load"});
    utils.log({"ads_nilopa", "interstitial_displayed"});
    utils.log({"ads_admob", "rewarded_displayed"});
    std::vector<std::string> logged;
    for (const Json& event : busEvents("analytics_event"))
        logged.push_back(json::textForm(event["log_name"]) + json::encode(event["log_params"]));
    // The load is left out, and the rewarded display is logged twice: under its own name and as
    // "ad_displayed" with the ad type.
    EXPECT_THAT(logged, ElementsAre(R"(interstitial_displayed{"network":"ads_nilopa"})",
                                    R"(rewarded_displayed{"network":"ads_admob"})",
                                    R"(ad_displayed{"ad_type":"rewarded","network":"ads_admob"})"));
}

// A debug build on the desktop, with the manager's panel open.
class SimulatedAds : public ManagerTest {
protected:
    // The cache has to be written before start(), so that the manager finds these hooks on its
    // first read. There is one for each kind of ad.
    void SetUp() override {
        writeFile(kCache,
                  json::encode(settingsWith({hook("admob", "I", {{"ty", "interstitial_video"}, {"s", 1}}),
                                             hook("fyber", "R", {{"ty", "rewarded_video"}}),
                                             hook("fyber", "B", {{"ty", "banner"}})},
                                            "play")));
        start({.debug = true, .set = {{"ads_provider_mode", "fyber"}, {"banners_disabled", false}}});
        ASSERT_TRUE(app().openPanel("manager"));
    }
};

TEST_F(SimulatedAds, AnInterstitialHoldsTheKeysUntilItIsClosed) {
    waitUntil([&] { return manager().interstitial.is_interstitial_available(); });
    tap("Show interstitial");
    EXPECT_TRUE(sees("INTERSTITIAL VIDEO") && sees("<= admob =>"));
    EXPECT_TRUE(frame().KEY_EVENT_BLOCKED);
    tap("X");
    // Closing takes effect by the next step, which also gives the keys back to the game.
    step();
    EXPECT_FALSE(sees("<= admob =>") || frame().KEY_EVENT_BLOCKED);
    EXPECT_EQ(busEvents("interstitialClose").size(), 1U);
}

TEST_F(SimulatedAds, AVideoRewardsOnlyWhenWatchedToTheEnd) {
    waitFor("Show video");
    tap("Show video");
    // The simulated video has run out by 3.1 s. The second one is left with the back key straight
    // away and earns the other alert.
    wait(3100ms);
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->title, "Thanks");
    answerAlert(1);

    waitFor("Show video");
    tap("Show video");
    backKey();
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->title, "Huh");
}

TEST_F(SimulatedAds, CanServeRewardedVideosWithoutAnySettings) {
    manager().remove_ads();
    // remove_ads() has just dropped the cached hooks, so the video awaited here comes from this
    // call. The later call with both arguments false switches the video unit off again.
    manager().simulated_ads.load_simulated_ads();
    waitFor("Show video");
    tap("Show video");
    EXPECT_TRUE(sees("REWARDED VIDEO"));
    manager().simulated_ads.load_simulated_ads(false, false);
    EXPECT_FALSE(manager().video.ad_unit_enabled());
}

TEST_F(SimulatedAds, EveryButtonOfThePanelDoesItsJob) {
    wait(6500ms);
    manager().hide_banner({});
    ads::Mediation& mediation = manager().mediation;
    // Two entries that the reset treats differently: the list under "bonus" must go from memory,
    // and the plain number must stay.
    mediation.data.set_data("bonus", Json::array({1}));
    mediation.data.set_data("plain", 5);
    // In memory only.
    const auto timesForgotten = [&] {
        // The file must still contain "bonus", which tells a reset in memory from one that was
        // saved.
        return mediation.global_last_ad_shown == 0s && mediation.data.get_data("bonus").is_null() &&
               mediation.data.get_data("plain") == 5 && readJson("lib_ads_data.json").contains("bonus");
    };
    struct Row {
        const char* label;
        const char* line;
        // For rows whose log line says enough; "Reset times" brings a check of its own.
        std::function<bool()> done = [] { return true; };
    };
    // The buttons are pressed in this order in one running app, so each row meets the state left
    // by those above it. A row placed after "Remove ads" would run with the ads gone.
    const std::vector<Row> buttons{
        {"Init", "lib_ads already initialized"},
        {"Preload interstitial", "preload_interstitial()"},
        {"Show interstitial", "hook name: change_scene"},
        {"Interstitial BAD HOOK", "bad hook name: i_am_a_bad_hook_name"},
        {"Show banner", "show_banner()"},
        {"Show NEXT banner", "set show banner counter: 1"},
        {"Hide banner", "hide_banner()"},
        {"Keep banner hidden false", ""},
        {"Keep banner hidden false", ""},
        {"Keep banner hidden true", ""},
        {"Nilopa banner", ""},
        {"Show Panel", "show_panel()"},
        {"Hide Panel", "hide_panel()"},
        {"Load video", "preload_video()"},
        {"Video not available", "is_video_ready: false"},
        {"Is video ready", "VIDEO READY: false"},
        {"Change scene", "interstitals not ready"},
        {"Reset times", "", timesForgotten},
        {"Print roadmap", "interstitial_video"},
        {"Download settings", "Download url: "},
        {"Loading screen", "ad_loading_screen disabled"},
        {"Remove ads", "hide_banner() true"},
    };
    for (const Row& row : buttons) {
        // Only text logged after this point counts, so a line left by an earlier button cannot
        // satisfy a later row.
        const std::size_t before = log().size();
        tap(row.label);
        EXPECT_THAT(log().substr(before), testing::HasSubstr(row.line)) << row.label;
        EXPECT_TRUE(row.done()) << row.label;
    }
}

}  // namespace
}  // namespace kettle::test
