#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <unistd.h>

#include "desktop/folders.h"
#include "engine/io/json.h"
#include "support/fixture.h"
#include "support/program.h"
#include "support/samples.h"
#include "support/studio_server.h"

namespace kettle::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

std::vector<Json> drive(const std::string& options, const std::string& commands) {
    const Outcome outcome = runCommand(programPath("kettle-drive") + " " + options, commands);
    EXPECT_EQ(outcome.status, 0);
    std::vector<Json> answers;
    for (const std::string& line : outcome.out) answers.push_back(json::decode(line).value());
    return answers;
}

TEST(Driver, AnswersEveryCommand) {
    const auto answers =
        drive("--device android --seed 3 --epoch 5000 --set 'app_version=\"9.9\"'",
              "wait 1100\ntree\nkey back\nwait 300\nstate\nalert 2\nskip 86400\n"
              "system applicationSuspend\nsystem applicationResume\nemit {\"name\": \"ping\",}\n"
              "stub plugin.x op {\"a\": 1}\ndown 1 1\nmove 2 2\ncancel 2 2\nup 2 2\nshot a b.png\n"
              "bench 3\nkey back\nwait 300\nalert 1\nevents\nevents\n");
    ASSERT_EQ(answers.size(), 22);
    for (const Json& answer : answers) EXPECT_EQ(answer["ok"], true) << answer;

    const Json background{{"image", "menu/bg.png"}, {"x", 160},  {"y", 240}, {"w", 360}, {"h", 704},
                          {"rotation", 0},          {"alpha", 1}};
    EXPECT_EQ(answers[1]["nodes"][0], background);
    EXPECT_THAT(answers[1].dump(), HasSubstr(R"("text":"9.9.p")"));
    EXPECT_EQ(answers[4]["scene"], "src.actions.sceneHome");
    EXPECT_EQ(answers[4]["alert"]["buttons"], Json({"Yes", "No"}));
    EXPECT_GT(answers[4]["live"]["textures"], 0);
    EXPECT_GT(answers[16]["floor_ms"], 0);
    const auto events = answers[20]["events"].get<std::vector<Json>>();
    EXPECT_THAT(events, Contains(Json{{"kind", "bus"}, {"event", {{"name", "ping"}}}}));
    EXPECT_THAT(events, Contains(Json{{"kind", "sound"}, {"file", "assets/sounds/bg_music.ogg"}}));
    EXPECT_THAT(events, Contains(Json{{"kind", "exit"}}));
    EXPECT_TRUE(answers[21]["events"].empty());
}

TEST(Driver, RefusesABadCommandAndGoesOn) {
    const std::vector<std::string> lines{"",
                                         "dance",
                                         "wait",
                                         "wait -1",
                                         "wait nan",
                                         "wait 1e999",
                                         "wait 5 5",
                                         "down 1",
                                         "down x y",
                                         "alert 1",
                                         "system nap",
                                         "emit [1]",
                                         "emit {",
                                         "stub a b",
                                         "panel nothing",
                                         "bench 0",
                                         "shot /no/such/folder.png",
                                         "\xff\xfe",
                                         "emit " + std::string(100'000, '[')};
    std::string commands;
    for (const std::string& line : lines) commands += line + "\n";
    const auto answers = drive("", commands + "state\n");
    ASSERT_EQ(answers.size(), lines.size() + 1);
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(answers[i]["ok"], false) << lines[i].substr(0, 30);
    EXPECT_EQ(answers.back()["ok"], true);
}

TEST(Driver, ASeedAndTheSameTouchesReplayARunExactly) {
    const std::string run =
        "wait 1100\ndown 80 103\nup 80 103\nwait 900\ndown 280 326\nup 280 326\nwait 700\ntree\n";
    EXPECT_EQ(drive("--seed 7", run).back(), drive("--seed 7", run).back());
    EXPECT_NE(drive("--seed 7", run).back(), drive("--seed 8", run).back());
    // Nothing that it shows waits for the disk.
    EXPECT_EQ(drive("--seed 7", run).back(), drive("--seed 7 --disk-pace", run).back());
}

// The carousel's picture was whole when the promotion looked at its pictures, and has been damaged on the
// disk since: by the time of the daily refresh, which the server answers with the same list.
TEST(Driver, MarksAPictureThatCouldNotBeLoaded) {
    const desktop::TemporaryFolder data;
    const auto store = [&](const std::string& name, const std::string& content) {
        std::ofstream(data.path() + "/" + name, std::ios::binary) << content;
    };
    const std::string creative = std::string(kPromoCreative) + "a-hd.png";
    StudioServer server;
    server.onJson("/c/nilopa_rc.php", R"({"success":1,"xp":1})");
    const Json list = sampleIconList(server, "a");
    server.handle("/nilopa_igxp.php", [&](const StudioServer::Request&) {
        store(creative, Fixture::resource("menu/logo.png").substr(0, 200));
        return StudioServer::Reply{.body = list.dump()};
    });
    store("crosspromo_icon.json", list.dump());
    store("crosspromo_icon_local.json", R"({"last_update": 0})");
    store(std::string(kPromoIcon) + "a-hd.png", Fixture::resource("cross_v3/dozy_owlet.png"));
    store(creative, Fixture::resource("cross_v3/dozy_owlet.png"));

    const auto answers = drive(
        "--data '" + data.path() + "' --server " + server.host() + " --ca '" + server.certificateFile() + "'",
        "wait 1100\ndown 80 103\nup 80 103\nwait 6000\ndown 26 -18\nup 26 -18\nwait 1000\ntree\n");
    std::vector<std::string> missing;
    for (const Json& node : answers.back()["nodes"]) {
        if (node.contains("missing")) missing.push_back(node.dump());
    }
    EXPECT_THAT(missing, ElementsAre(HasSubstr(R"("image":"promo_creative_a.png","missing":true)")));
}

TEST(Programs, SayInOneLineWhyTheyCannotStart) {
    const std::string game =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + programPath("kettle-tots");
    const std::string driver = programPath("kettle-drive");
    const std::vector<std::pair<std::string, std::string>> cases{
        {game + " --fast", "unknown option"},
        {game + " --device toaster", "unknown device"},
        {game + " --data in/folder", "data folder"},
        {game + " --data here", "no display"},
        {driver + " --seed", "--seed"},
        {driver + " --store corner", "unknown store"},
        {driver + " --set speed=1", "unknown setting"},
        {driver + " --set debug=[]", "debug"},
    };
    for (const auto& [command, reason] : cases) {
        const Outcome outcome = runCommand(command);
        EXPECT_EQ(outcome.status, 1) << command;
        EXPECT_THAT(outcome.err, ElementsAre(HasSubstr(reason))) << command;
    }
}

std::optional<Json> savedSession(const std::string& data) {
    std::ifstream session(data + "/session.dat");
    return json::decode(std::string(std::istreambuf_iterator<char>(session), {}));
}

// A user whom no account names, so that nothing else runs as them, and whose threads are this test's alone:
// the system counts a user's threads together. A program built with the sanitizers checks for leaks at its
// end on a thread of its own, which it may not have.
std::string asUserOfItsOwn(int test) {
    const std::string id = std::to_string(64'000 + test);
    return "setpriv --reuid=" + id + " --regid=" + id + " --clear-groups env ASAN_OPTIONS=detect_leaks=0 ";
}

// A user may run only so many threads at once, and the game starts none that it cannot do without: it plays
// and keeps what it saved, down to no thread of its own beside the one that it runs on.
TEST(Driver, PlaysAndSavesWhenTheSystemRefusesItsThreads) {
    if (geteuid() != 0) GTEST_SKIP() << "only the superuser can run it as another user, whose threads count";
    const std::string asAnother = asUserOfItsOwn(1);
    if (runCommand(asAnother + "test -x " + programPath("kettle-drive")).status != 0)
        GTEST_SKIP() << "the program cannot be run as another user from where it is";
    constexpr const char* kThreeTapsOnTheMusic =
        "wait 1100\ndown 85 378\nup 85 378\nwait 500\ndown 85 378\nup 85 378\nwait 500\n"
        "down 85 378\nup 85 378\nwait 500\n";
    for (const int threads : {1, 2, 4, 12}) {
        SCOPED_TRACE(testing::Message() << threads << " threads at once");
        const desktop::TemporaryFolder data;
        std::filesystem::permissions(data.path(), std::filesystem::perms::all);
        const Outcome outcome =
            runCommand("prlimit --nproc=" + std::to_string(threads) + " " + asAnother +
                           programPath("kettle-drive") + " --disk-pace --data '" + data.path() + "'",
                       kThreeTapsOnTheMusic);
        EXPECT_EQ(outcome.status, 0);
        const auto saved = savedSession(data.path());
        ASSERT_TRUE(saved);
        EXPECT_EQ((*saved)["music"], false);
    }
}

// The window is resized to twice the width of the device's screen, which then lies in its middle at one pixel
// a unit. `prefix` comes before the program. Once the click is saved, `then` ends the script, with the game
// in $game and its window in $window. With the shell's job control, the game takes SIGINT as it would from a
// terminal: a script's background ignores it otherwise.
Outcome clickTheSoundSwitch(const std::string& prefix, const std::string& data,
                            const std::string& then = "exit 0") {
    const std::string script = "set -m\n" + prefix + programPath("kettle-tots") + " --data '" + data +
                               R"(' & game=$!
        trap 'kill $game' EXIT
        window=$(timeout 60 xdotool search --sync --onlyvisible --name 'Kettle Tots') || exit 1
        xdotool windowmove $window 0 0 windowsize --sync $window 640 569
        for attempt in $(seq 30); do
            sleep 1
            grep -qs '"sound":false' ')" +
                               data + "/session.dat' && { " + then + R"(
            }
            xdotool mousemove --window $window 190 431 click 1
            sleep 1
        done
        exit 1)";
    return runCommand(
        "env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY SDL_AUDIODRIVER=none "
        "xvfb-run --auto-servernum --server-args='-screen 0 1280x1024x24 -ac' bash",
        script);
}

TEST(Window, AClickOnTheSoundSwitchIsSaved) {
    const desktop::TemporaryFolder data;
    EXPECT_EQ(clickTheSoundSwitch("", data.path()).status, 0);
}

// Where the system gives the user few threads, the window's drawing must not wait for those it refuses.
TEST(Window, AClickOnTheSoundSwitchIsSavedWhenTheSystemRefusesThreads) {
    if (geteuid() != 0) GTEST_SKIP() << "only the superuser can run it as another user, whose threads count";
    const std::string asAnother = asUserOfItsOwn(2);
    if (runCommand(asAnother + "test -x " + programPath("kettle-tots")).status != 0)
        GTEST_SKIP() << "the program cannot be run as another user from where it is";
    const desktop::TemporaryFolder data;
    std::filesystem::permissions(data.path(), std::filesystem::perms::all);
    EXPECT_EQ(clickTheSoundSwitch("prlimit --nproc=4 " + asAnother, data.path()).status, 0);
}

// Sends the signals, named as `kill` names them, once the game is idle, in its window or minimised, and
// prints how long the game took to end, from the first signal to the end of its process, as the shell's wait
// sees it. A game that never ended is ended after a while, which fails.
std::string endBy(const std::string& signals, bool minimised) {
    constexpr int kLongestWait = 20;
    std::string script = minimised ? "xdotool windowunmap --sync $window; sleep 1\n" : "";
    script += "start=$(date +%s%N)\n";
    std::istringstream each(signals);
    for (std::string signal; each >> signal;) script += "kill -" + signal + " $game\n";
    return script + "(sleep " + std::to_string(kLongestWait) +
           R"(; kill -KILL $game) 2>/dev/null & watchdog=$!
        wait $game; status=$?
        echo $(( ($(date +%s%N) - start) / 1000000 ))
        kill $watchdog; exit $status)";
}

// An end takes a few hundredths of a second on a machine that has room for it, and a second at the most. The
// bound leaves room for a machine that other work keeps busy, where its end must wait for the system to run
// the threads that it joins; the fault that this shows never ended at all.
void expectAQuickEndThatKeptTheSwitch(const Outcome& outcome, const std::string& data) {
    constexpr int kLongestEndMs = 3000;
    EXPECT_EQ(outcome.status, 0);
    ASSERT_EQ(outcome.out.size(), 1U);
    EXPECT_LE(std::stoi(outcome.out[0]), kLongestEndMs);
    const auto saved = savedSession(data);
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)["sound"], false);
}

// The test's display has no window manager to minimise the window, and unmapping it is what one does: the
// game is suspended and waits for the window's events. The system, the user at a terminal and the end of the
// session each end it in any state, and a second signal as it saves changes nothing.
TEST(Window, EndsSoonAfterTheSystemAsksSavingAsAQuitDoes) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"TERM", false}, {"TERM", true}, {"INT", false}, {"INT", true}, {"HUP", true}, {"TERM TERM", true},
    };
    for (const auto& [signals, minimised] : cases) {
        SCOPED_TRACE(signals + (minimised ? ", minimised" : ", shown"));
        const desktop::TemporaryFolder data;
        expectAQuickEndThatKeptTheSwitch(clickTheSoundSwitch("", data.path(), endBy(signals, minimised)),
                                         data.path());
    }
}

// With no thread beside the one that the game runs on, nothing else can wake its wait for events.
TEST(Window, EndsSoonAfterTheSystemAsksWhenTheSystemRefusesThreads) {
    if (geteuid() != 0) GTEST_SKIP() << "only the superuser can run it as another user, whose threads count";
    const std::string asAnother = asUserOfItsOwn(3);
    if (runCommand(asAnother + "test -x " + programPath("kettle-tots")).status != 0)
        GTEST_SKIP() << "the program cannot be run as another user from where it is";
    for (const auto& [signals, minimised] : {std::pair{"TERM", true}, std::pair{"INT", false}}) {
        SCOPED_TRACE(std::string(signals) + (minimised ? ", minimised" : ", shown"));
        const desktop::TemporaryFolder data;
        std::filesystem::permissions(data.path(), std::filesystem::perms::all);
        expectAQuickEndThatKeptTheSwitch(
            clickTheSoundSwitch("prlimit --nproc=1 " + asAnother, data.path(), endBy(signals, minimised)),
            data.path());
    }
}

}  // namespace
}  // namespace kettle::test
