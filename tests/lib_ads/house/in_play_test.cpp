/*
 * Plays the game from the playroom through a mini game and a meal while a scripted server supplies
 * both the ad settings and the house ad. The tests follow one ad from its request to its pings and
 * analytics, then check that a silent server or an unusable template still leaves the player a way
 * back. Replies must be changed before startOnline(), since the app may ask as soon as it runs.
 */
#include "house_test.h"
#include "support/cooking.h"
#include "support/mini_games.h"

namespace kettle::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// The whole app on a phone, whose ad server allows a house ad at the very first chance.
class HouseAdInPlay : public HouseTest {
protected:
    static constexpr const char* kSettingsPath = "/ads/get_settings_v3.php";

    void startOnline(int patienceMs = kPatienceMs) {
        // The one hook names "chartboost", yet the house-ad server gets its request: "tid" arrives
        // there as a=42. "par" is JSON inside a string, and its url_params join the same query as
        // lane=2.
        server.onJson(kSettingsPath,
                      R"({"a": "kettle_tots", "h": "minigame_finished, minigame_exit", "s": {"play": [
            {"p": "chartboost", "pid": "app", "sid": "signature", "tid": "42", "pr": 1, "s": 1, "cap": "1",
             "ty": "interstitial", "par": "{\"url_params\": \"&lane=2\"}"}]}})");
        startInPlayroom({.device = "android", .server = &server, .patienceMs = patienceMs});
    }
    void feedABaby() {
        const Dish wish = chooseBaby(Food::Bottle);
        winMiniGame(*this, Food::Bottle);
        press(kNext);
        cookAndFeed(*this, wish);
        press(kNext);
    }
    void returnToPlayroom() {
        waitFor(kOk, 7s);
        wait(250ms);  // the button pops in
        press(kOk);
        EXPECT_EQ(scene(), scene::kPlayroom);
    }
};

TEST_F(HouseAdInPlay, FollowsAMealIsReportedAndGivesTheGameBack) {
    startOnline();
    feedABaby();
    EXPECT_THAT(server.requests(kSettingsPath), SizeIs(1));
    EXPECT_THAT(asked(Ask::Referrer), SizeIs(1));
    ASSERT_THAT(asked(Ask::Creative), SizeIs(1));
    EXPECT_EQ(asked(Ask::Creative)[0].query.at("a"), "42");
    EXPECT_EQ(asked(Ask::Creative)[0].query.at("lane"), "2");
    EXPECT_THAT(pings(), ElementsAre("loaded 71"));
    // With an ad loaded the button is held back; returnToPlayroom() finds it once the ad has been
    // clicked.
    EXPECT_FALSE(sees(kOk));

    waitFor(kAdAction, 2s);
    wait(500ms);
    tap(kAdAction);
    step(3);
    EXPECT_THAT(pings(), ElementsAre("loaded 71", "displayed 71", "clicked 71"));
    EXPECT_THAT(urls(), ElementsAre(kStorePage));
    std::vector<Json> reported;
    for (const Json& event : busEvents("analytics_event")) {
        // Other networks and game events share this bus event, so the list is narrowed to the
        // house ad's entries.
        if (json::field(event["log_params"], "network") == "ads_nilopa")
            reported.push_back(event["log_name"]);
    }
    EXPECT_EQ(Json(reported), Json({"interstitial_displayed", "interstitial_clicked"}));
    returnToPlayroom();
}

TEST_F(HouseAdInPlay, StaysInFrontWhileThePlayroomReturnsBehindIt) {
    startOnline();
    chooseBaby(Food::Bottle);
    // The first ping says that the ad is loaded, so leaving before it would test a game without an
    // ad.
    waitUntil([this] { return !pings().empty(); });
    exitToPlayroom();
    wait(3s);
    EXPECT_THAT(all().back().name, testing::StartsWith(kAdClose));
    tap(kAdClose);
    // Choosing another baby shows that the playroom takes input again once the ad is closed.
    chooseBaby(Food::Soup);
}

TEST_F(HouseAdInPlay, ThatNeverArrivesKeepsNobodyWaiting) {
    reply(Ask::Creative, {.fault = StudioServer::Reply::Fault::Silent});
    // With a patience of 200 ms the silent request is given up during the meal, so the button is
    // there at once.
    startOnline(200);
    feedABaby();
    EXPECT_TRUE(sees(kOk));
    returnToPlayroom();
    EXPECT_THAT(pings(), IsEmpty());
}

TEST_F(HouseAdInPlay, ThatCannotBeBuiltStillLeadsToTheButton) {
    answer(Ask::Template, {{"success", true}, {"template", {{"version", 2}}}});
    startOnline();
    feedABaby();
    returnToPlayroom();
    // The creative arrives, but its template holds nothing except a version, so the failure comes
    // as the second event, at display time.
    EXPECT_EQ(busEvents("NilopaAdsEvent").at(1)["status"], "display_error");
}

}  // namespace
}  // namespace kettle::test
