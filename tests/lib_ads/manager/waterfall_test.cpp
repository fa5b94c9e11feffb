/*
 * Drives the ads manager through a scripted game and checks which ads it loads, shows, hides or
 * refuses, and when. A test names the hooks that fail or stay silent, serves a list of hooks, then
 * moves time, forces shows or sends provider events, and compares the text from history(). Reading
 * history() also empties it, so a comparison covers just what happened since the one before.
 * Serving starts the first load at once, so empty and silent are set before it whenever that load
 * should feel them.
 */
#include "engine/audio/audio.h"
#include "engine/display/group.h"
#include "manager_test.h"

namespace kettle::test {
namespace {

using ads::Action;
using testing::ElementsAre;

// The letter is the name that history() prints and that empty and silent refer to. Without a ty
// field the hook is an interstitial.
Json A(const Json& fields = Json::object()) {
    return ManagerTest::hook("admob", "A", fields);
}
Json B(const Json& fields = Json::object()) {
    return ManagerTest::hook("inmobi", "B", fields);
}
Json C(const Json& fields = Json::object()) {
    return ManagerTest::hook("kidoz", "C", fields);
}
// Displays by this provider are house ads: they have their own turns in the order and add nothing
// to the milestone count.
Json house() {
    return ManagerTest::hook("nilopa", "H");
}

const Json kRewarded = {{"ty", "rewarded_video"}};
const Json kBanner = {{"ty", "banner"}};

struct History {
    const char* name;
    std::vector<Json> hooks;
    // Hooks whose loads fail. HouseBackfills puts both A and B here, so the house hook is reached
    // although no ad has been shown.
    std::set<std::string> empty;
    int shows;
    // Ends with the load that follows the last close, so a missing or extra load at the end fails
    // the case too.
    const char* expected;
    // Turned off where fpe may take effect; FpeIsIgnoredWhileCounting leaves it on, and A loads
    // again straight away.
    bool counted = true;
};

class InterstitialHistory : public ManagerTest, public testing::WithParamInterface<History> {};

TEST_P(InterstitialHistory, GoesAsTheRulesSay) {
    empty = GetParam().empty;
    serve(GetParam().hooks);
    manager().set_xp_counted_mode(GetParam().counted);
    for (int i = 0; i < GetParam().shows; ++i) {
        // The message reads history() only on failure; on success the text stays whole for the
        // comparison after the loop.
        ASSERT_TRUE(forceShow()) << history();
        closeAd();
        // Leaves time for the next load, which the next pass must be able to show.
        wait(2100ms);
    }
    EXPECT_EQ(history(), GetParam().expected);
}

// Hooks are tried by rising pr, with ties in served order: 10, 9 and 9 give C, B, A, and text
// counts like a number. A house hook waits for an outside ad unless it stands first or the others
// fail. Hooks with the same mid share a count: after A with mid 3, B with mid 3 is passed over,
// while C with the text "3" is not. With counting off, fpe 1 makes A wait until B has been tried,
// although cap 2 would allow a repeat.
INSTANTIATE_TEST_SUITE_P(
    Ads, InterstitialHistory,
    testing::Values(
        History{"OneHookComesRoundAgain", {A()}, {}, 2, "load A, show A, load A, show A, load A"},
        History{"LowestPriorityFirstAndEqualOnesInOrder",
                {A({{"pr", "10"}}), C({{"pr", 9}}), B({{"pr", "9"}})},
                {},
                2,
                "load C, show C, load B, show B, load A"},
        History{"CapAllowsSeveralShows",
                {A({{"cap", "2"}}), B()},
                {},
                2,
                "load A, show A, load A, show A, load B"},
        History{"HouseFirst",
                {house(), A(), B()},
                {},
                3,
                "load H, show H, load A, show A, load B, show B, load H"},
        History{"HouseDueAfterOneOutsideAd",
                {A(), house(), B()},
                {},
                2,
                "load A, show A, load H, show H, load B"},
        History{"HouseWaitsForItsTurn", {A(), house(), B()}, {"A"}, 1, "load A, load B, show B, load H"},
        History{"FailedHouseGivesWay", {house(), A()}, {"H"}, 0, "load H, load A"},
        History{"HouseBackfills", {A(), B(), house()}, {"A", "B"}, 0, "load A, load B, load H"},
        History{"SameMidSharesItsCount",
                {A({{"mid", 3}}), B({{"mid", 3}}), C({{"mid", "3"}})},
                {},
                1,
                "load A, show A, load C"},
        History{"MidZeroSharesNothing", {A({{"mid", 0}}), B({{"mid", 0}})}, {}, 1, "load A, show A, load B"},
        History{"UnloadableAndUnrankedHooksAreLeftOut",
                {A({{"ty", "interstitial_video"}}), B({{"pr", "x"}}), C()},
                {},
                0,
                "load C"},
        History{
            "FpeIsIgnoredWhileCounting", {A({{"cap", 2}, {"fpe", 1}}), B()}, {}, 1, "load A, show A, load A"},
        History{"FpePutsAHookOffToTheEnd",
                {A({{"cap", 2}, {"fpe", 1}}), B()},
                {"B"},
                1,
                "load A, show A, load B, load A",
                false},
        History{"FpeAsTextDoesNotCount",
                {A({{"cap", 2}, {"fpe", "1"}}), B()},
                {},
                1,
                "load A, show A, load A",
                false}),
    [](const auto& info) { return info.param.name; });

using Interstitials = ManagerTest;

TEST_F(Interstitials, FailedHooksRestForAMinuteAndLoopsAre45SecondsApart) {
    empty = {"A", "B"};
    serve({A(), B()});
    EXPECT_EQ(history(), "load A, load B");
    // Loops come at 45 and 90 seconds. The first finds both hooks still resting, the second comes
    // after their minute is over, so nothing happens by 89 seconds and both load by 91.
    wait(89s);
    EXPECT_EQ(history(), "");
    wait(2s);
    EXPECT_EQ(history(), "load A, load B");
}

TEST_F(Interstitials, OnlyTheAwaitedProviderIsHeardAndAShowRequestMovesPastASilentOne) {
    silent = {"A", "B"};
    serve({A(), B()});
    // Only admob is awaited at this point, so a success reported for inmobi must not make an ad
    // available.
    send(ads::kInterstitialEvent, "inmobi", Action::Preload, true);
    EXPECT_FALSE(manager().interstitial.check_will_show_interstitial(kHookName, true));
    EXPECT_EQ(history(), "load A");

    // The request fails, but it gives up on A and starts B; from then on the same inmobi event
    // counts.
    EXPECT_FALSE(forceShow());
    send(ads::kInterstitialEvent, "inmobi", Action::Preload, true);
    EXPECT_TRUE(forceShow());
    EXPECT_EQ(history(), "load B, show B");
    EXPECT_FALSE(manager().interstitial.is_interstitial_available());
}

TEST_F(Interstitials, AHousePositionThatCannotLoadEndsALoopBegunElsewhere) {
    silent = {"A"};
    serve({A(), hook("nilopa", "H", {{"ty", "interstitial_video"}}), B()});
    // The display counts as an outside ad, which makes the house hook due. When A then fails, its
    // position is passed without a load and B is next.
    send(ads::kInterstitialEvent, "admob", Action::Displayed);
    send(ads::kInterstitialEvent, "admob", Action::Preload, false);
    EXPECT_EQ(history(), "load A, load B");
}

TEST_F(Interstitials, TheFirstOfARunNeedsItsFlagAndLaterOnesTheMinimumTime) {
    serve({A({{"s", "1"}}), B()});
    EXPECT_FALSE(manager().show_interstitial("game_restart"));
    EXPECT_TRUE(manager().check_will_show_interstitial(kHookName));
    EXPECT_TRUE(manager().show_interstitial(kHookName));
    // The minimum time runs from the close: 59 seconds after it, already 69 after the show, is too
    // early, and 60 is enough.
    wait(10s);
    closeAd();
    EXPECT_EQ(busEvents("interstitialClose").size(), 1U);
    wait(59s);
    EXPECT_FALSE(manager().show_interstitial(kHookName));
    wait(1s);
    EXPECT_TRUE(manager().show_interstitial(kHookName));

    serve({A()});
    skip(60s);
    // Sixty idle seconds do not replace the s flag. The refused check uses up the first turn, so
    // the same question right after it gets a yes.
    EXPECT_FALSE(manager().check_will_show_interstitial(kHookName));
    EXPECT_TRUE(manager().check_will_show_interstitial(kHookName));
}

TEST_F(Interstitials, SceneChangesShowOneEverySoOften) {
    serve({A({{"s", 1}})}, {{"change_scene_max_counter", 2}});
    EXPECT_FALSE(manager().interstitial.change_scene("change_scene"));
    EXPECT_TRUE(manager().interstitial.change_scene("change_scene"));
    EXPECT_EQ(history(), "load A, show A");
}

TEST_F(Interstitials, MilestonesCountOutsideAdsAcrossRuns) {
    const auto display = [&](const char* provider, int times) {
        serve({A()});
        for (int i = 0; i < times; ++i) send(ads::kInterstitialEvent, provider, Action::Displayed);
        std::vector<std::string> names;
        for (const Json& event : busEvents("analytics_event")) {
            if (const std::string name = event["log_name"]; name.starts_with("ads_displayed"))
                names.push_back(name);
        }
        return names;
    };
    // The count outlives each run: four displays pass the milestone at 1, the house provider's
    // four add nothing, and one more makes 4 + 1 = 5. Had the house displays counted, the second
    // run would have reached 5.
    EXPECT_THAT(display("admob", 4), ElementsAre("ads_displayed_01"));
    EXPECT_THAT(display("nilopa", 4), ElementsAre());
    EXPECT_THAT(display("admob", 1), ElementsAre("ads_displayed_05"));
}

TEST_F(Interstitials, OnIosTheGameIsMutedAndBlackedOutAndSwitchedOffMusicStaysOff) {
    writeFile("lib_ads_settings.json", json::encode(settingsWith({hook("ironsource", "I")}, "itunes")));
    startScripted({.device = "iphone", .store = "itunes"});
    EXPECT_EQ(engine().audio().mixMode(), Audio::MixMode::Ambient);
    frame().sounds.toggleMusic(false);
    waitUntil([&] { return forceShow(); });
    EXPECT_LT(engine().audio().masterVolume(), 0.001F);

    // A tap leaves the loading screen up; closing the ad takes it down.
    tap(Vec2{160, 240});
    EXPECT_TRUE(manager().ad_loading_screen.isUp());
    closeAd();
    EXPECT_FALSE(manager().ad_loading_screen.isUp());
    wait(1050ms);
    EXPECT_EQ(engine().audio().masterVolume(), 1);
    // Full volume must not bring back music that was switched off before the ad.
    EXPECT_FALSE(frame().sounds.channels.bgMusic.playing());

    // Raised with no ad to close it, the screen goes away by itself within about two seconds.
    manager().ad_loading_screen.show_ad_loading_screen(true);
    wait(2050ms);
    EXPECT_FALSE(manager().ad_loading_screen.isUp());
}

using Waterfalls = ManagerTest;

// Every load fails at once, so a manager that tried the next hook from inside the failure of the
// last would nest ten thousand calls deep.
TEST_F(Waterfalls, TenThousandHooksThatFailAtOnceAreEachTriedOnce) {
    constexpr std::size_t kHooks = 10'000;
    empty = {"A", "H"};
    for (const Json& entry : {A(), house(), A(kBanner), A({{"ty", "panel"}})}) {
        serve(std::vector(kHooks, entry));
        wait(1s);
        EXPECT_EQ(calls.size(), kHooks) << entry;
    }
}

class RewardedVideos : public ManagerTest {
protected:
    [[nodiscard]] std::vector<bool> playbackEnds() const {
        std::vector<bool> rewards;
        for (const Json& event : busEvents("rewarded_video_event")) {
            if (event["action"] == "playback_ended") rewards.push_back(event["success"]);
        }
        return rewards;
    }
    // Plays one video from request to close. The end is sent before the close, and the wait lets
    // the next preload begin.
    void watch(bool rewarded) {
        manager().video.show_video("bonus");
        send(ads::kVideoEvent, "", Action::PlaybackEnded, rewarded);
        send(ads::kVideoEvent, "", Action::Closed);
        wait(300ms);
    }
    // Uses the check that starts nothing, so a test can read the state without changing it;
    // is_video_ready may begin a replacement.
    [[nodiscard]] std::string reason(const char* hookName) const {
        const ads::VideoReadiness readiness = manager().video.check_is_video_ready(hookName);
        return readiness.ready ? "ready" : readiness.reason;
    }
};

TEST_F(RewardedVideos, AlternateBetweenProvidersAndReportEachEnd) {
    // cap 5 would let B repeat; fpe 1 makes it give way to C after one show, and C to B again.
    const Json noRepeat = {{"ty", "rewarded_video"}, {"cap", 5}, {"fpe", 1}};
    empty = {"A"};
    serve({A(kRewarded), B(noRepeat), C(noRepeat)});
    EXPECT_EQ(history(), "load A");
    wait(150ms);
    watch(true);
    watch(false);
    EXPECT_EQ(history(), "load B, show B, load C, show C, load B");
    EXPECT_THAT(playbackEnds(), ElementsAre(true, false, false));
}

TEST_F(RewardedVideos, KeepToTheLimitsOfTheirHookName) {
    const char* limits =
        R"({"bonus": {"shows_per_day": "2", "shows_per_hour": 1}, "off": {"shows_per_day": 0}})";
    startWith({A({{"ty", "rewarded_video"}, {"par", limits}})});
    EXPECT_EQ(reason("bonus"), "not_initialized");
    wait(6s);
    EXPECT_EQ(reason("off"), "hookname_disabled");
    watch(true);
    EXPECT_EQ(reason("bonus"), "hour_cap_reached");
    EXPECT_EQ(reason("other"), "ready");
    skip(1h);
    EXPECT_EQ(reason("bonus"), "ready");
    watch(true);
    skip(1h);
    EXPECT_EQ(reason("bonus"), "day_cap_reached");
    // With the two skips of an hour, the first show now lies just over 24 hours back and the
    // second about 23. One show still counts, which is below the limit of 2, and one entry is left
    // in the saved data.
    skip(22h + 1min);
    EXPECT_EQ(reason("bonus"), "ready");
    EXPECT_EQ(readJson("lib_ads_data.json")["bonus"].size(), 1U);

    manager().video.show_video();
    EXPECT_EQ(reason("bonus"), "bad_hook_settings_0");
}

TEST_F(RewardedVideos, TheGameHearsAPreloadWhileTheUnitStillWaitsForIt) {
    // So a game that asks again at once, and finds the video gone, arms no second preload.
    startWith({A(kRewarded)});
    // Reacts inside the event itself: A is made to fail and a video is asked for while the preload
    // is still being handled.
    stage().add<Group>().onEvent("rewarded_video_event", [this](const Json&) {
        empty = {"A"};
        manager().video.is_video_ready();
    });
    waitUntil([this] { return !calls.empty(); });
    wait(2s);
    EXPECT_EQ(history(), "load A");
}

TEST_F(RewardedVideos, AVideoThatTheNetworkHasLostIsReplacedUnlessOnlyChecking) {
    serve({A(kRewarded), B(kRewarded)});
    // Set after serving, so A has loaded and only then becomes unavailable.
    empty = {"A"};
    EXPECT_EQ(reason(""), "no_fill");
    wait(2s);
    EXPECT_EQ(history(), "load A");
    manager().video.is_video_ready();
    wait(1050ms);
    EXPECT_EQ(history(), "load B");
}

using Banners = ManagerTest;

TEST_F(Banners, ComeBackAfterAFullScreenAdOnlyWhereTheGameWantsThem) {
    empty = {"A"};
    serve({A(kBanner), B(kBanner), C({{"cap", 9}})});
    wait(6100ms);
    EXPECT_EQ(history(), "load A, load B, load C");
    forceShow();
    closeAd();
    wait(1050ms);
    EXPECT_EQ(history(), "hide A, hide B, show C, load B, load C");

    // inmobi has no destroy operation, so B is only hidden. The close that follows brings back the
    // interstitial load but no banner, because the game has hidden it.
    frame().lib_ads->hide_banner({.destroy = true});
    closeAd();
    wait(1050ms);
    EXPECT_EQ(history(), "destroy A, hide B, load C");
    frame().lib_ads->show_banner({});
    EXPECT_EQ(history(), "load B");
}

TEST_F(Banners, ARequestThatFindsEveryHookRestingIsRefused) {
    empty = {"A", "B"};
    serve({A(kBanner), B(kBanner)});
    EXPECT_EQ(history(), "load A, load B");
    // Both hooks have just failed and still rest, so no request finds a candidate and no load is
    // sent.
    EXPECT_FALSE(frame().lib_ads->show_banner({}));
    EXPECT_FALSE(frame().lib_ads->show_banner({.next = true}));
    EXPECT_EQ(history(), "");
}

TEST_F(Banners, TheirFrameStandsAtTheHooksEdgeWhileTheyShow) {
    serve({A({{"ty", "banner"}, {"par", R"({"yAlign": "bottom", "ty": "panel"})"}})},
          {{"banner_border", true}});
    EXPECT_NEAR(get("lib_ads_banner").centre().y, 240 + 352 - 30, 0.1);
    manager().hide_banner({});
    EXPECT_FALSE(sees("lib_ads_banner"));
}

using Panels = ManagerTest;

TEST_F(Panels, ShowOnRequestButNotRightAfterAnInterstitialThatForbadeIt) {
    serve({A({{"ty", "panel"}}), B()});
    wait(2100ms);
    manager().interstitial.show_interstitial(kHookName, {.force = true, .disable_panel_next = true});
    // The ban holds for one request: this refusal uses it up, and the next call shows A with no
    // time passed in between.
    EXPECT_FALSE(manager().panel.show_panel({}));
    EXPECT_EQ(history(), "load A, load B, show B");
    EXPECT_TRUE(manager().panel.show_panel({}));
    EXPECT_EQ(history(), "show A");
}

}  // namespace
}  // namespace kettle::test
