/*
 * Checks a promotion button whose icons rotate in the playroom, and the carousel that a tap on it
 * opens, from the server's list to the stored files and the store page. serve() sets the list for
 * the next fetch, play() makes a run long enough to fetch it with its pictures, and openCarousel()
 * goes on from there. One letter stands for each entry; shown() reads it off the scene and
 * stored() off the list file. Files outlast a run, so a test gets a new list by skipping a day.
 */
#include "../services_test.h"
#include "engine/display/display.h"
#include "services/lib_remote_config.h"
#include "services/promotion/creatives.h"
#include "support/phone_disk.h"
#include "support/picture_makers.h"
#include "support/samples.h"

namespace kettle::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Fault = StudioServer::Reply::Fault;

constexpr const char* kListPath = "/nilopa_igxp.php";
constexpr const char* kListFile = "crosspromo_icon.json";
constexpr const char* kLoading = "cross_v3/loading";

class CrosspromoIconTest : public ServicesTest {
protected:
    // With xp at 0 the button stays away, so each test starts with it on; a test that wants it off
    // replaces this answer.
    CrosspromoIconTest() { server.onJson(kConfigPath, R"({"success":1,"xp":1})"); }

    Json listOf(const std::string& letters) { return sampleIconList(server, letters); }
    void serve(const Json& list) { server.onJson(kListPath, list.dump()); }

    // Starts a run, and stays in the playroom until the list and its pictures have had their time.
    void play(Options options = {}) {
        startOnline(std::move(options));
        enterPlayroom();
        // The first test shows the list being asked for between 4.5 and 6.5 s after the playroom
        // opens; 7 s leave time for the pictures too.
        wait(7s);
    }

    void openCarousel(const std::string& letters, Options options = {}) {
        serve(listOf(letters));
        play(std::move(options));
        tap(kPromoIcon);
        wait(500ms);
    }

    // The letters of the pictures of that kind that are on show.
    [[nodiscard]] std::string shown(const std::string& kind) const {
        std::string letters;
        // The letter stands right after the kind: with promo_icon_ as the kind, promo_icon_b gives
        // b.
        for (const Seen& seen : all(kind)) letters += seen.name.at(kind.size());
        return letters;
    }

    [[nodiscard]] std::string stored() const {
        std::string letters;
        const Json list = readJson(kListFile);
        for (const Json& entry : json::field(list, "assets_data")) {
            letters += entry["app_sku"].get<std::string>();
        }
        return letters;
    }

    PhoneDisk disk;
};

TEST_F(CrosspromoIconTest, FetchesTheListOnceAndRotatesItsIcons) {
    Json list = listOf("abc");
    // The entries now come as c, b, a, yet the button shows a, b, c: the order in the array does
    // not decide the rotation.
    std::swap(list["assets_data"][0], list["assets_data"][2]);
    serve(list);
    startOnline();
    enterPlayroom();
    wait(4500ms);
    EXPECT_EQ(requestsTo(kListPath), 0);
    wait(2s);
    EXPECT_EQ(server.requests(kListPath).at(0).target, "/nilopa_igxp.php?s=play");
    EXPECT_TRUE(readFile("promo_creative_c-hd.png"));
    EXPECT_EQ(shown(kPromoIcon), "a");
    const Box expected = Box::around(engine().display().screenOrigin() + Vec2{26, 26}, {42.5F, 42.5F});
    EXPECT_NEAR(get(kPromoIcon).bounds.xMin, expected.xMin, 0.01);
    EXPECT_NEAR(get(kPromoIcon).bounds.yMax, expected.yMax, 0.01);

    wait(20s);
    EXPECT_EQ(shown(kPromoIcon), "b");
    leavePlayroom();
    enterPlayroom();
    EXPECT_EQ(shown(kPromoIcon), "c");

    play();
    EXPECT_EQ(shown(kPromoIcon), "a");
    EXPECT_EQ(requestsTo(kListPath), 1);
}

TEST_F(CrosspromoIconTest, RefreshesAfterADayAndChangesAtTheNextRotationStep) {
    serve(listOf("ab"));
    play();
    skip(24h);
    play();
    EXPECT_EQ(requestsTo(kListPath), 2);
    // The day-old list is asked for again, but a picture that is already stored is not.
    EXPECT_EQ(requestsTo("/promo_icon_a-hd.png"), 1);

    serve(listOf("xy"));
    skip(23h);
    play();
    EXPECT_EQ(stored(), "ab");
    skip(1h);
    play();
    EXPECT_EQ(stored(), "xy");
    EXPECT_EQ(shown(kPromoIcon), "a");
    wait(14s);
    // The new list is already stored while a stays on the button until the step, which goes on to
    // the second place, y, and does not begin again at x.
    EXPECT_EQ(shown(kPromoIcon), "y");
}

TEST_F(CrosspromoIconTest, TellsAChangedListFromTheSame) {
    const Json known = listOf("ab");
    // Unknown keys in an entry make no difference, while a changed address, a wrong type or one
    // more entry does. The list has entries 0 and 1, so the pointer to 2 appends.
    const struct {
        const char* place;
        Json value;
        bool same;
    } cases[] = {
        {"/assets_data/0/extra", 1, true},       {"/assets_data/1/icon/extra", 1, true},
        {"/control_data", Json::object(), true}, {"/control_data/v", "1", false},
        {"/control_data", nullptr, false},       {"/assets_data/1/icon", 5, false},
        {"/assets_data/0/app_url", "x", false},  {"/assets_data/2", known["assets_data"][0], false},
    };
    for (const auto& change : cases) {
        Json fresh = known;
        fresh[Json::json_pointer(change.place)] = change.value;
        EXPECT_EQ(promotion::isSameList(known, fresh), change.same) << change.place;
    }
    Json damaged = known;
    damaged["assets_data"][1] = 5;
    EXPECT_FALSE(promotion::isSameList(damaged, known));
}

TEST_F(CrosspromoIconTest, LeavesOutThisAppAndInstalledOnesWhileOthersRemain) {
    serve(listOf("abc"));
    // With a as this app, b installed leaves c. With b and c both installed nothing would remain,
    // so the installed ones are kept and only a stays out: bc.
    for (const auto& [installed, left] : {std::pair{"b;other", "c"}, {"b;c;", "bc"}}) {
        startOnline({.device = "iphone", .store = "itunes", .set = {{"sku", "a"}}});
        host().plugins().stub("nilopaLib", "Packages", installed);
        enterPlayroom();
        wait(6s);
        EXPECT_EQ(stored(), left);
        skip(24h);
    }
}

TEST_F(CrosspromoIconTest, BadAnswersLeaveTheStoredListAlone) {
    Json list = listOf("abcde");
    // b, c and d each lose something that an entry needs, and 7 is no entry at all, so a and e
    // remain.
    list["assets_data"][1].erase("position");
    list["assets_data"][2]["icon"] = "none";
    list["assets_data"][3]["image_portrait"].erase("image_hd");
    list["assets_data"].push_back(7);
    serve(list);
    writeFile(kListFile, "{damaged");
    play();
    EXPECT_EQ(stored(), "ae");

    // One skipped day serves all four bad answers: a bad answer does not count as a refresh, so
    // each run asks again, which with the first fetch makes 5.
    skip(24h);
    for (const char* body :
         {"<html>", "[1]", R"({"assets_data":3})", R"({"assets_data":[null,{"icon":[]}]})"}) {
        server.onJson(kListPath, body);
        play();
        EXPECT_EQ(stored(), "ae") << body;
    }
    EXPECT_EQ(requestsTo(kListPath), 5);
}

// A picture that cannot be drawn counts as one that has failed to come: the button does not show, so no
// tap on the empty place opens the carousel.
TEST_F(CrosspromoIconTest, AFailedDownloadLeavesNoFileAndIsResumedInTheNextRun) {
    const std::string icon = std::string(kPromoIcon) + "a-hd.png";
    const std::string creative = std::string(kPromoCreative) + "a-hd.png";
    std::vector<std::pair<std::string, StudioServer::Reply>> failures;
    for (const auto& [what, body] : undrawablePictures()) failures.push_back({icon, {.body = body}});
    failures.insert(failures.end(),
                    {{creative, {.status = 404, .body = "Not found"}},
                     {creative, {.body = "half of it", .fault = Fault::CutOff}},
                     {creative, {.body = "<html>Log in</html>", .contentType = "text/html"}}});
    serve(listOf("a"));
    const std::string picture = resource("cross_v3/dozy_owlet.png");
    for (const auto& [file, reply] : failures) {
        SCOPED_TRACE(file + " " + reply.body.substr(0, 16));
        server.onPicture("/" + icon, picture);
        // The order matters for the icon's own failures, where this reply has to replace the good
        // picture set above.
        server.on("/" + file, reply);
        play();
        EXPECT_FALSE(readFile(file));
        EXPECT_FALSE(sees(kPromoIcon));
        tap(engine().display().screenOrigin() + Vec2{26, 26});
        wait(500ms);
        EXPECT_FALSE(sees(kPromoCreative));
    }
    server.onPicture("/" + creative, picture);
    play();
    tap(kPromoIcon);
    waitFor("xp_cancel");
    // The icon comes first: each undrawable one costs a run, then one good download lasts. The
    // creative is asked for only after that, three times in vain and once with success.
    EXPECT_EQ(requestsTo("/" + icon), undrawablePictures().size() + 1);
    EXPECT_EQ(requestsTo("/" + creative), 4);
    EXPECT_EQ(requestsTo(kListPath), 1);
}

TEST_F(CrosspromoIconTest, ADiskWithoutRoomForItsPicturesAsksOnceARun) {
    constexpr std::size_t kRoomForTheList = 8 << 10;  // and for no picture
    const std::string icon = std::string("/") + kPromoIcon + "a-hd.png";
    serve(listOf("a"));
    disk.leaveRoom(kRoomForTheList);
    expectError("cannot save " + icon.substr(1));
    play({.disk = &disk});
    wait(8s);
    EXPECT_FALSE(sees(kPromoIcon));
    EXPECT_FALSE(readFile(icon.substr(1)));
    EXPECT_EQ(requestsTo(icon), 1);
    EXPECT_EQ(requestsTo(kListPath), 1);
}

TEST_F(CrosspromoIconTest, TheServerCannotNameAStateFile) {
    for (const char* name : {"/session.dat", "/gdpr_notice.json", "/.png"}) {
        Json list = listOf("a");
        list["assets_data"][0]["icon"]["image_hd"] = server.url(name);
        serve(list);
        server.onPicture(name, "{}");
        play();
        EXPECT_EQ(requestsTo(name), 0);
        EXPECT_FALSE(readFile("promo_creative_a-hd.png"));
        skip(24h);
    }
}

// Stored pictures that take most of a second each to be unpacked beside the game, which goes at its own pace
// here, so that the steps may outrun it by any number: the button shows only once an icon is drawn, never
// empty, and a carousel page shows the loading dots until its creative is drawn.
TEST_F(CrosspromoIconTest, TheButtonShowsWithADrawnIconAndAPageWaitsForItsCreativeWithDots) {
    serve(listOf("ab"));
    play();
    for (const char* file : {"promo_icon_a-hd.png", "promo_creative_a-hd.png", "promo_creative_b-hd.png"})
        writeFile(file, slowPng());
    const auto waitInRealTime = [this](const std::function<bool()>& condition) {
        // wait() moves the game's time, while the unpacking takes real time, so the limit is on
        // the real clock.
        for (const auto given = std::chrono::steady_clock::now() + 60s;
             !condition() && std::chrono::steady_clock::now() < given;)
            wait(100ms);
    };

    startOnline({.diskPace = true});
    enterPlayroom();
    waitInRealTime([this] { return sees(kPromoIcon); });
    ASSERT_TRUE(sees(kPromoIcon));
    EXPECT_FALSE(get(kPromoIcon).missing) << "the button shows before its icon is drawn";

    tap(kPromoIcon);
    waitFor("xp_cancel");
    const Seen creative = get(kPromoCreative);
    ASSERT_TRUE(creative.missing) << "its creative is still being unpacked";
    ASSERT_TRUE(sees(kLoading));
    EXPECT_EQ(get(kLoading).centre(), creative.centre());
    waitInRealTime([this] { return !get(kPromoCreative).missing; });
    EXPECT_FALSE(get(kPromoCreative).missing);
    EXPECT_FALSE(sees(kLoading));
}

TEST_F(CrosspromoIconTest, ShowsOnlyWhereTheEditionAndTheConfigurationAllow) {
    serve(listOf("a"));
    play({.store = "amazon", .freetime = true});
    EXPECT_FALSE(sees(kPromoIcon));
    play({.store = "amazon", .set = {{"force_show_crosspromo_icon", true}}});
    EXPECT_TRUE(sees(kPromoIcon));

    server.on(kConfigPath, {.status = 500});
    play();
    EXPECT_FALSE(sees(kPromoIcon));
    // A configuration that comes in the middle of a run shows the button and then takes it away,
    // each within 400 ms.
    RemoteConfig late(frame());
    for (const int on : {1, 0}) {
        late.parse_config({{"xp", on}});
        wait(400ms);
        EXPECT_EQ(sees(kPromoIcon), on == 1);
    }
}

TEST_F(CrosspromoIconTest, TheCarouselFollowsTheFingerAndPagesInACircle) {
    openCarousel("abcd");
    // The rows build on each other, since page is where the carousel then rests: from a back round
    // to d, on to a, three that spring back, then b and c. The last is both quick and far but
    // still turns one page only.
    const struct {
        const char* what;
        Vec2 way;
        Duration time;
        const char* page;
    } gestures[] = {
        {"a swipe to the right", {30, 0}, 100ms, "d"}, {"a swipe to the left", {-30, 10}, 100ms, "a"},
        {"too short", {-14, 0}, 100ms, "a"},           {"too slow", {-100, 0}, 300ms, "a"},
        {"too steep", {-40, 30}, 100ms, "a"},          {"past the middle", {-170, 0}, 600ms, "b"},
        {"quick and far", {-170, 0}, 100ms, "c"},
    };
    for (const auto& gesture : gestures) {
        const Vec2 from{240, 120};
        const std::string held = kPromoCreative + shown(kPromoCreative);
        down(from);
        slide(from + gesture.way, gesture.time);
        // The page at rest is centred at 160 and follows the sideways part of the gesture: a way
        // of -170 takes its centre to -10.
        EXPECT_NEAR(get(held).centre().x, 160 + gesture.way.x, 0.01) << gesture.what;
        up();
        wait(600ms);
        EXPECT_EQ(shown(kPromoCreative), gesture.page) << gesture.what;
    }
    // c is the third of four spots. Centred on 160 and 15 apart, they lie at 137.5, 152.5, 167.5
    // and 182.5.
    EXPECT_NEAR(get("xp_spot_full").centre().x, 167.5, 0.01);
}

TEST_F(CrosspromoIconTest, WithTwoCreativesTheOtherComesFromEitherSide) {
    openCarousel("ab");
    for (const Seen& arrow : all("xp_arrow")) {
        const std::string other = shown(kPromoCreative) == "a" ? "b" : "a";
        tap(arrow.centre());
        wait(200ms);
        // Both neighbours are the same picture, so it has to come in from the side of the arrow,
        // left or right of the middle at 160. If the second tap counted, the first picture would
        // be back at the end.
        EXPECT_EQ(get(kPromoCreative + other).centre().x < 160, arrow.centre().x < 160);
        tap(arrow.centre());  // too early
        wait(1s);
        EXPECT_EQ(shown(kPromoCreative), other);
    }
}

TEST_F(CrosspromoIconTest, TheStoreOpensOnlyBehindTheGate) {
    openCarousel("a", {.set = {{"parental_gate", true}}});
    EXPECT_FALSE(sees("xp_arrow") || sees("xp_spot"));
    tap("xp_download_now");
    wait(2s);
    EXPECT_THAT(urls(), IsEmpty());
    // The tap is reported before the gate is passed; the store page opens only after it.
    EXPECT_EQ(busEvents("analytics_event").back()["log_params"], (Json{{"app_name", "App a"}}));
    passGate();
    EXPECT_THAT(urls(), ElementsAre("https://store.example.com/a"));
    EXPECT_TRUE(frame().KEY_EVENT_BLOCKED);
}

TEST_F(CrosspromoIconTest, TheCarouselClosesWithoutATraceAndTheRotationGoesOn) {
    openCarousel("ab", {.device = "android"});
    wait(30s);
    tap("xp_cancel");
    wait(800ms);
    EXPECT_EQ(shown(kPromoIcon), "b");
    // Counted with the carousel closed, so that one opened and shut again while it fades in has to
    // bring the count back to this.
    const int nodes = engine().liveCounts().nodes;

    tap(kPromoIcon);
    waitFor(kPromoCreative);
    // The carousel opens on the creative of the icon that was on the button.
    EXPECT_EQ(shown(kPromoCreative), "b");
    backKey();  // while it fades in
    wait(1s);
    EXPECT_EQ(shown(kPromoIcon), "a");
    EXPECT_EQ(engine().liveCounts().nodes, nodes);
    EXPECT_FALSE(frame().KEY_EVENT_BLOCKED);
}

}  // namespace
}  // namespace kettle::test
