#include <array>
#include <chrono>
#include <filesystem>
#include <thread>

#include "../services_test.h"
#include "desktop/graphics/picture_files.h"
#include "engine/core/workers.h"
#include "engine/display/display.h"
#include "engine/display/group.h"
#include "engine/io/bus.h"
#include "engine/time/clock.h"
#include "services/lib_remote_config.h"
#include "support/phone_disk.h"
#include "support/picture_makers.h"
#include "support/samples.h"
#include "support/thread_limit.h"

namespace kettle::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using Fault = StudioServer::Reply::Fault;

constexpr const char* kListPath = "/cooking_games/list.php";
constexpr const char* kListFile = "crosspromo_v3.json";
constexpr const char* kButton = "more_nilopa_games";
constexpr const char* kBadge = "new_mini";
constexpr const char* kLoading = "cross_v3/loading";
constexpr const char* kWaitingCard = "cross_v3/waiting_card";
constexpr std::size_t kRoomForTheLists = 8 << 10;  // and for no icon
constexpr auto kLookEndsWithin = std::chrono::milliseconds(200);

// How the grid's look at its icons may end before it is done.
enum class End { TheGridCloses, TheGameGoesToTheBackground, TheGameQuits };
constexpr std::array kEnds{End::TheGridCloses, End::TheGameGoesToTheBackground, End::TheGameQuits};

class MoreGamesTest : public ServicesTest {
protected:
    MoreGamesTest() { server.onJson(kConfigPath, R"({"success":1,"mg":1})"); }

    Json listOf(int count) { return sampleGamesList(server, count); }
    void serve(const Json& list) { server.onJson(kListPath, list.dump()); }

    void openGrid() {
        waitFor(kButton);  // it shows once the remote configuration has answered
        tap(kButton);
        waitFor("close_button");
        wait(1200ms);
    }

    // What a later answer of the remote configuration would do.
    void configure(bool moreGames) {
        frame().nilopa_settings.more_nilopa_games = moreGames;
        engine().bus().dispatch({{"name", kRemoteConfigEvent}, {"status", "success"}});
        wait(500ms);
    }

    void closeGrid() {
        tap("close_button");
        waitUntil([this] { return !sees("close_button"); });
    }

    [[nodiscard]] std::vector<std::string> versionsAsked() const {
        std::vector<std::string> versions;
        for (const auto& request : server.requests(kListPath))
            versions.push_back(request.query.at("version"));
        return versions;
    }

    void startPaced() {
        startOnline({.diskPace = true});
        waitFor(kButton);
        wait(1s);
    }

    // Ends the grid's look at its icons that way, and answers how long, in real time, the work beside the
    // game took to end after it. The game comes back from the background at once.
    std::chrono::steady_clock::duration endTheLook(End end) {
        Workers& workers = engine().workers();  // taken before the host lets go of the engine
        switch (end) {
            case End::TheGridCloses:
                backKey();
                waitUntil([this] { return !sees("close_button"); });
                break;
            case End::TheGameGoesToTheBackground: engine().send(SystemEvent::Suspend); break;
            // The game's own end may take a while for a long list; the look at it does not.
            case End::TheGameQuits: host().stop(); break;
        }
        const auto start = std::chrono::steady_clock::now();
        workers.finish();
        const auto took = std::chrono::steady_clock::now() - start;
        if (end == End::TheGameGoesToTheBackground) engine().send(SystemEvent::Resume);
        return took;
    }

    // For a minute of real time at the most.
    void waitInRealTime(const std::function<bool()>& condition) {
        for (const auto given = std::chrono::steady_clock::now() + 60s;
             !condition() && std::chrono::steady_clock::now() < given;)
            wait(100ms);
    }

    PhoneDisk disk;
};

TEST_F(MoreGamesTest, FetchesIconsOnlyForTheGridAndKeepsThemForADay) {
    serve(listOf(5));
    startOnline();
    EXPECT_EQ(server.requests(kListPath).at(0).target,
              "/cooking_games/list.php?store=play&app=kettle_tots&version=0");
    EXPECT_EQ(readJson(kListFile)["5"]["app_id"], "game_5");
    EXPECT_FALSE(readFile("game_1-hd.png"));
    EXPECT_FALSE(sees(kBadge));

    const int nodes = engine().liveCounts().nodes;
    openGrid();
    EXPECT_FALSE(sees(kLoading) || sees("new_big"));
    const float top = engine().display().visibleArea().yMin + 48;
    EXPECT_NEAR(get("game_2").centre().x, 122.5, 0.1);
    EXPECT_NEAR(get("game_5").centre().y, top + 105.625 + 91.25, 0.1);
    EXPECT_NEAR(get("game_5").bounds.width(), 60, 0.1);
    closeGrid();
    step();
    EXPECT_EQ(engine().liveCounts().nodes, nodes);

    restart();
    tap(kButton);
    waitFor("close_button");
    step();  // in which the look at the stored icons answers
    EXPECT_THAT(all("game_"), SizeIs(5));
    EXPECT_EQ(requestsTo(kListPath), 1);
}

TEST_F(MoreGamesTest, ANewGameIsMarkedUntilItHasBeenSeen) {
    serve(listOf(2));
    startOnline();
    openGrid();

    serve(listOf(3));
    skip(24h);
    restart();
    EXPECT_THAT(versionsAsked(), ElementsAre("0", "2"));
    EXPECT_TRUE(sees(kBadge));
    openGrid();
    ASSERT_THAT(all("new_big"), SizeIs(1));
    EXPECT_GT(get("new_big").centre().x, get("game_3").centre().x);
    closeGrid();
    EXPECT_FALSE(sees(kBadge));

    restart();
    openGrid();
    EXPECT_FALSE(sees(kBadge) || sees("new_big"));
}

TEST_F(MoreGamesTest, BadAnswersLeaveTheStoredListAlone) {
    serve(listOf(2));
    writeFile(kListFile, "{damaged");
    startOnline();
    openGrid();
    const auto stored = readFile(kListFile);

    auto bodies = nonsense();
    bodies.insert(bodies.end(), {R"({"version":"a b&c","games":[]})",
                                 R"({"version":{},"games":[1,{"url_icon":[]}]})", R"({"games":"none"})"});
    for (const std::string& body : bodies) {
        server.onJson(kListPath, body);
        server.forgetRequests();
        skip(24h);
        restart();
        EXPECT_THAT(versionsAsked(), ElementsAre(testing::AnyOf("0", "2"))) << body;
        EXPECT_EQ(readFile(kListFile), stored) << body;
    }
}

TEST_F(MoreGamesTest, OfflineItGivesUpRefreshingAndShowsWhatItHas) {
    serve(listOf(2));
    startOnline();
    openGrid();
    server.on(kListPath, {.status = 500});
    skip(24h);
    restart();
    openGrid();
    waitFor("game_2");
    EXPECT_EQ(requestsTo(kListPath), 1 + 20);
}

TEST_F(MoreGamesTest, FallsBackOnTheBuiltInListWhenAnIconCannotBeHad) {
    Json list = listOf(2);
    list["games"][1]["url_icon_hd"] = server.host() + "/session.dat";
    server.onPicture("/session.dat", "{}");
    serve(list);
    startOnline();
    openGrid();
    wait(8500ms);
    EXPECT_TRUE(sees(kLoading));
    wait(500ms);
    EXPECT_FALSE(sees(kLoading));
    EXPECT_EQ(requestsTo("/session.dat"), 0);

    tap("cross_v3/dozy_owlet");
    wait(400ms);
    EXPECT_THAT(urls(), ElementsAre("https://play.example.com/apps/dozy_owlet"));
}

TEST_F(MoreGamesTest, AnIconThatCannotBeDrawnIsNotKeptAndIsAskedForAgain) {
    const std::string icon = "/new_icons/game_2-hd.png";
    serve(listOf(2));
    server.onPicture(icon, "<html>Log in</html>");
    startOnline();
    openGrid();
    wait(9s);
    EXPECT_TRUE(sees("cross_v3/dozy_owlet"));
    EXPECT_FALSE(readFile("game_2-hd.png"));

    closeGrid();
    server.onPicture(icon, resource("cross_v3/dozy_owlet.png"));
    restart();
    openGrid();
    waitFor("game_2");
    EXPECT_EQ(requestsTo(icon), 2);
}

// The plain icon is drawn only until the fine one, which a fine screen asks for, has come.
TEST_F(MoreGamesTest, AFineScreenFetchesTheFineIconThoughThePlainOneIsStored) {
    serve(listOf(2));
    writeFile("game_1.png", resource("cross_v3/dozy_owlet.png"));
    startOnline();
    openGrid();
    waitFor("game_2");
    EXPECT_EQ(requestsTo("/new_icons/game_1-hd.png"), 1);
    EXPECT_TRUE(readFile("game_1-hd.png"));
}

// An icon that cannot be kept is a failed download, which ends the walk through the list.
TEST_F(MoreGamesTest, ADiskWithoutRoomForTheIconsAsksForTheFirstOnce) {
    serve(listOf(2));
    disk.leaveRoom(kRoomForTheLists);
    expectError("cannot save game_1-hd.png");
    startOnline({.disk = &disk});
    openGrid();
    wait(20s);
    EXPECT_TRUE(sees("cross_v3/dozy_owlet")) << "the built-in list";
    EXPECT_EQ(requestsTo("/new_icons/game_1-hd.png"), 1);
    EXPECT_EQ(requestsTo("/new_icons/game_2-hd.png"), 0);
    EXPECT_FALSE(readFile("game_1-hd.png"));
}

TEST_F(MoreGamesTest, AnAnswerAfterTheGridHasGoneIsStillStored) {
    startOnline();
    openGrid();
    EXPECT_TRUE(sees(kLoading));
    closeGrid();

    serve(listOf(6));
    tap(kButton);
    waitUntil([this] { return static_cast<bool>(frame().KEY_EVENT_BLOCKED); });
    stage().child(stage().numChildren()).remove();
    server.forgetRequests();
    wait(3s);
    EXPECT_TRUE(readFile("game_6-hd.png"));
    EXPECT_LE(requestsTo(kListPath), 1);
}

TEST_F(MoreGamesTest, ADragScrollsAndATapLeadsThroughTheGate) {
    serve(listOf(30));
    startOnline({.device = "android", .set = {{"parental_gate", true}}});
    openGrid();
    waitFor("game_18");  // the grid is built at the first check after the thirtieth icon has come
    const Vec2 from = get("game_18").centre();
    down(from);
    slide(from - Vec2{0, 60});
    EXPECT_NEAR(get("game_18").centre().y, from.y - 60, 11);
    slide(from - Vec2{0, 300});
    up();
    wait(2s);
    EXPECT_LT(get("game_30").bounds.yMax, engine().display().visibleArea().yMax);
    EXPECT_FALSE(sees("PARENTS"));

    tap("game_30");
    wait(2s);
    EXPECT_THAT(urls(), IsEmpty());
    passGate();
    EXPECT_THAT(urls(), ElementsAre("https://store.example.com/game_30"));

    backKey();
    wait(1s);
    EXPECT_FALSE(sees("close_button"));
    EXPECT_EQ(alert(), nullptr);
}

TEST_F(MoreGamesTest, ALongListIsBuiltOnlyWhereTheWindowIs) {
    // All the games share one icon, so that a single download completes them.
    constexpr int kGames = 240;
    Json list = listOf(1);
    for (int number = 2; number <= kGames; ++number) {
        Json game = list["games"][0];
        game["app_id"] = game["app_name"] = "game_" + std::to_string(number);
        game["url_store"] = "store.example.com/game_" + std::to_string(number);
        list["games"].push_back(game);
    }
    serve(list);
    startOnline();
    openGrid();
    constexpr std::size_t kAboutAScreenful = 40;
    EXPECT_LE(all("game_1").size(), kAboutAScreenful);

    const Box window = engine().display().visibleArea();
    for (int flick = 0; flick < 12; ++flick) {
        drag(window.centre() + Vec2{0, 200}, window.centre() - Vec2{0, 200}, 100ms);
    }
    wait(4s);
    EXPECT_LE(all("game_1").size(), kAboutAScreenful);
    const Seen last = get("game_1");
    EXPECT_NEAR(last.centre().x, 272.5, 0.1);
    EXPECT_LT(last.bounds.yMax, window.yMax);
    tap(last.centre());
    wait(400ms);
    EXPECT_THAT(urls(), ElementsAre("https://store.example.com/game_240"));
}

// A list far longer than the studio's, stored with its icons, the last of which cannot be drawn; the server
// has that one. Each file is a link to one icon, so that the list is quick to store.
void storeLongList(const Fixture& fixture, StudioServer& server, int games, std::int64_t now) {
    const std::string icon = Fixture::resource("cross_v3/dozy_owlet-hd.png");
    fixture.writeFile("icon.png", icon);
    Json list = {{"from_web", true}};
    for (int number = 1; number <= games; ++number) {
        const std::string id = "game_" + std::to_string(number);
        list[std::to_string(number)] = {{"app_id", id},
                                        {"app_name", id},
                                        {"url_icon", server.host() + "/icons/" + id + ".png"},
                                        {"url_icon_hd", server.host() + "/icons/" + id + "-hd.png"},
                                        {"url_store", "store.example.com/" + id}};
        const std::string file = fixture.dataFolder() + "/" + id + "-hd.png";
        if (number < games && !std::filesystem::exists(file))
            std::filesystem::create_hard_link(fixture.dataFolder() + "/icon.png", file);
    }
    fixture.writeFile("game_" + std::to_string(games) + "-hd.png", "<html>");
    server.onPicture("/new_icons/game_" + std::to_string(games) + "-hd.png", icon);
    fixture.writeFile(kListFile, list.dump());
    fixture.writeFile("crosspromo_v3_version_local.json",
                      Json({{"version", games}, {"last_update", now}}).dump());
}

// The grid asks first about the icons that it shows first, and its look at the others ends with it, with the
// game's going to the background, which a resume takes back, or with the game, however long the list. The
// look goes at its own pace here, as it does on a phone.
TEST_F(MoreGamesTest, ALongListShowsItsFirstIconsAtOnceAndItsLookEndsWithTheGridOrTheGame) {
    constexpr int kGames = 20'000;
    const std::string lastIcon = "/new_icons/game_" + std::to_string(kGames) + "-hd.png";
    for (const End end : kEnds) {
        SCOPED_TRACE(static_cast<int>(end));
        startPaced();
        storeLongList(*this, server, kGames, engine().clock().epochSeconds());
        tap(kButton);
        // The look goes at its own pace, so the steps may outrun it by any number: it is waited for in real
        // time.
        waitInRealTime([this] { return sees("game_1.png"); });
        ASSERT_TRUE(sees("game_1.png"));
        EXPECT_THAT(server.requests(lastIcon), IsEmpty()) << "the last icon has not been looked at yet";
        // The look asks the server for the list once it has found the last icon missing.
        const std::size_t asked = server.requests(kListPath).size();
        EXPECT_LT(endTheLook(end), kLookEndsWithin);
        if (end == End::TheGameGoesToTheBackground) {
            waitInRealTime([&] { return server.requests(kListPath).size() > asked; });
            EXPECT_GT(server.requests(kListPath).size(), asked)
                << "the looks reach the last icon once the game is back";
        }
    }
}

// Its first icons, a PNG and a JPEG, are legitimate but take most of a second or more each to decode in full
// on a machine with nothing else to do, and more on a busy one, which slows their decoding more than it
// delays the grid's or the game's end: the look, still on its first icons, ends soon after that end, in the
// middle of their decoding. How busy the machine is shows in the time that the quicker of the two takes in
// full just before. A decoding that was stopped says nothing of its icon: after the background the look
// begins again and passes them, to fetch only the last icon.
TEST_F(MoreGamesTest, TheLookAtIconsThatTakeLongToDecodeEndsWithTheGridOrTheGameMidWay) {
    constexpr int kGames = 20;
    constexpr auto kBegun = std::chrono::milliseconds(100);
    const std::string lastIcon = "/new_icons/game_" + std::to_string(kGames) + "-hd.png";
    const std::pair<std::string, const std::string*> slowIcons[] = {{"game_1", &slowPng()},
                                                                    {"game_2", &slowJpeg()}};
    for (const End end : kEnds) {
        SCOPED_TRACE(static_cast<int>(end));
        startPaced();
        storeLongList(*this, server, kGames, engine().clock().epochSeconds());
        for (const auto& [game, icon] : slowIcons) {
            std::filesystem::remove(dataFolder() + "/" + game + "-hd.png");
            writeFile(game + "-hd.png", *icon);
        }
        serve(listOf(kGames));  // with every icon
        server.forgetRequests();
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(desktop::decodePictureIn(slowPng()));
        const auto bound = stopBound(std::chrono::steady_clock::now() - start);
        tap(kButton);
        waitFor("close_button");
        std::this_thread::sleep_for(kBegun);
        ASSERT_TRUE(sees(kLoading) && all("game_").empty()) << "the look is still on the first icons";
        EXPECT_LT(endTheLook(end), bound);
        if (end == End::TheGameGoesToTheBackground) {
            waitInRealTime([&] { return !server.requests(lastIcon).empty(); });
            EXPECT_THAT(server.requests(lastIcon), SizeIs(1)) << "the look has passed the first icons";
            for (const auto& [game, icon] : slowIcons)
                EXPECT_THAT(server.requests("/new_icons/" + game + "-hd.png"), IsEmpty()) << game;
        }
    }
}

// Every cell stands at once, with its place, its corner mark and its tap, as in a list that is still loading:
// a soft card stands where the icon will be, until the icon is drawn once it has been unpacked beside the
// game; the first takes most of a second. That
// work is the grid's: it ends soon after the grid closes, the game goes to the background, which the return
// takes back, or the game quits, and what it was unpacking is never drawn.
TEST_F(MoreGamesTest, TheGridsIconsAreDrawnOnceUnpackedBesideItAndTheWorkEndsWithTheGrid) {
    constexpr int kGames = 20;
    const auto everyIconDrawn = [this] {
        const std::vector<Seen> icons = all("game_");
        return icons.size() == kGames && std::ranges::none_of(icons, &Seen::missing);
    };
    for (const End end : kEnds) {
        SCOPED_TRACE(static_cast<int>(end));
        startPaced();
        storeLongList(*this, server, kGames, engine().clock().epochSeconds());
        writeFile("game_" + std::to_string(kGames) + "-hd.png", resource("cross_v3/dozy_owlet-hd.png"));
        std::filesystem::remove(dataFolder() + "/game_1-hd.png");
        writeFile("game_1-hd.png", slowPng());
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(desktop::decodePictureIn(slowPng()));
        const auto bound = stopBound(std::chrono::steady_clock::now() - start);
        const int textures = engine().liveCounts().textures;

        tap(kButton);
        waitInRealTime([this] { return sees("game_1.png"); });
        const Seen slow = get("game_1.png");
        ASSERT_TRUE(slow.missing) << "its icon is still being unpacked";
        EXPECT_NEAR(slow.bounds.width(), 60, 0.1);
        EXPECT_THAT(all("download_button"), SizeIs(kGames));
        const std::vector<Seen> cards = all(kWaitingCard);
        EXPECT_TRUE(std::ranges::any_of(cards, [&](const Seen& card) { return card.bounds == slow.bounds; }));
        EXPECT_EQ(std::ssize(cards), std::ranges::count_if(all("game_"), &Seen::missing));
        tap(slow.centre());
        wait(400ms);
        EXPECT_THAT(urls(), ElementsAre("https://store.example.com/game_1"));

        EXPECT_LT(endTheLook(end), bound);
        if (end == End::TheGridCloses) {
            step();
            EXPECT_EQ(engine().liveCounts().textures, textures);
        }
        if (end == End::TheGameGoesToTheBackground) {
            waitInRealTime(everyIconDrawn);
            EXPECT_TRUE(everyIconDrawn());
            EXPECT_FALSE(sees(kWaitingCard));
        }
    }
}

// A system that refuses every thread: the pictures are unpacked on the game's thread, and each look at the
// icons fails and is reported, which leaves the grid to fall back on its built-in list, never to abort.
TEST_F(MoreGamesTest, ALookAtTheIconsThatNoThreadCanRunIsAReportedFailure) {
    ThreadLimit limit;
    limit.allow(0);
    expectError("no thread for the work beside the game");
    serve(listOf(2));
    startOnline({.threads = &limit});
    openGrid();
    wait(11s);
    EXPECT_GT(limit.refused(), 0);
    EXPECT_TRUE(sees("cross_v3/dozy_owlet")) << "the built-in list";
    closeGrid();
}

TEST_F(MoreGamesTest, AStalledServerIsAskedOnceAtATime) {
    server.on(kListPath, {.fault = Fault::Silent});
    startOnline({.patienceMs = 50});
    openGrid();
    wait(10s);
    EXPECT_EQ(requestsTo(kListPath), 1);
    EXPECT_TRUE(sees(kLoading));
}

TEST_F(MoreGamesTest, AButtonThatComesBackStopsTheGridWaitingForIcons) {
    Json list = listOf(2);
    list["games"][1]["url_icon_hd"] = server.host() + "/icons/lost-hd.png";
    serve(list);
    startOnline();
    openGrid();
    configure(false);
    configure(true);
    wait(10s);
    EXPECT_TRUE(sees(kLoading));
    EXPECT_FALSE(sees("cross_v3/dozy_owlet"));
}

TEST_F(MoreGamesTest, EditionsWithoutPromotionHaveNoButton) {
    for (const Options& options :
         {Options{.store = "amazon"}, Options{.store = "amazon", .freetime = true},
          Options{.store = "velmora"}, Options{.set = {{"hide_crosspromo", true}}}}) {
        startOnline(options);
        EXPECT_FALSE(sees(kButton));
    }
    EXPECT_EQ(requestsTo(kListPath), 0);
}

}  // namespace
}  // namespace kettle::test
