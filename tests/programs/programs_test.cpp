#include <array>
#include <chrono>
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

// When the script goes on: once the click on the switch is saved, or while its save is under way, with the
// new content in the draft and not yet in its place.
enum class Moment { Saved, Saving };

// The window is resized to twice the width of the device's screen, which then lies in its middle at one pixel
// a unit. A window manager runs, as on a desktop. `prefix` comes before the program. At `moment`, `then` ends
// the script, with the game in $game and its window in $window. With the shell's job control, the game takes
// SIGINT as it would from a terminal: a script's background ignores it otherwise.
Outcome clickTheSoundSwitch(const std::string& prefix, const std::string& data,
                            const std::string& then = "exit 0", Moment moment = Moment::Saved) {
    const std::string saved = moment == Moment::Saved ? "/session.dat" : "/.session.dat.tmp";
    // The server takes the first display that is free and says which. On a machine that other work keeps
    // busy the window manager now and then gives up as it starts, so both are started again then, as soon
    // as either is seen to have ended.
    const std::string script = R"(set -m
        for attempt in $(seq 5); do
            rm -f display
            Xvfb -displayfd 3 -screen 0 1280x1024x24 -ac -nolisten tcp 3>display >/dev/null 2>&1 & server=$!
            for look in $(seq 600); do
                [ -s display ] || ! kill -0 $server 2>/dev/null && break
                sleep 0.1
            done
            if [ -s display ]; then
                export DISPLAY=:$(cat display)
                openbox >/dev/null 2>&1 & manager=$!
                for look in $(seq 600); do
                    wmctrl -m >/dev/null 2>&1 || ! kill -0 $manager 2>/dev/null && break
                    sleep 0.1
                done
                sleep 0.2
                kill -0 $manager 2>/dev/null && wmctrl -m >/dev/null 2>&1 && break
                kill $manager 2>/dev/null
            fi
            kill $server 2>/dev/null
            wait $server
            [ $attempt = 5 ] && { echo 'no window manager' >&2; exit 1; }
        done
        trap 'kill $manager $server' EXIT
        )" + prefix + programPath("kettle-tots") +
                               " --data '" + data + R"(' & game=$!
        trap 'kill $game $manager $server' EXIT
        # A search fails outright when a window that it meets goes meanwhile.
        for look in $(seq 600); do
            window=$(xdotool search --onlyvisible --name 'Kettle Tots' 2>/dev/null | head -n 1)
            [ -n "$window" ] && break
            sleep 0.1
        done
        [ -n "$window" ] || { echo 'no window' >&2; exit 1; }
        xdotool windowmove $window 0 0 windowsize --sync $window 640 569
        # The game saves its session as it starts. The switch is clicked again only once no save is under
        # way, since a save that holds a click back hides it, and another click would take it back.
        draft=')" + data + R"(/.session.dat.tmp'
        for look in $(seq 600); do
            [ -e ')" + data + R"(/session.dat' ] && [ ! -e "$draft" ] && break
            sleep 0.1
        done
        for attempt in $(seq 30); do
            xdotool mousemove --window $window 190 431 click 1
            for look in $(seq 600); do
                sleep 0.1
                grep -qs '"sound":false' ')" +
                               data + saved + "' && { " + then + R"(
                }
                [ $look -ge 20 ] && [ ! -e "$draft" ] && break
            done
        done
        echo 'the switch was never saved' >&2
        exit 1)";
    return runCommand("env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY SDL_AUDIODRIVER=none bash", script);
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

// Minimised by the window manager, or unmapped by another program: either way the game is suspended.
enum class State { Shown, Minimised, Hidden };

std::string named(State state) {
    constexpr std::array kNames{"shown", "minimised", "hidden"};
    return kNames.at(static_cast<std::size_t>(state));
}

// Puts the window in that state, and waits until the server has it so and the game's thread sleeps in its
// wait for the window's events, as it does only while suspended: shown, it sleeps between its frames instead.
std::string putIn(State state) {
    if (state == State::Shown) return "";
    return std::string(state == State::Minimised ? "xdotool windowminimize --sync $window\n"
                                                 : "xdotool windowunmap --sync $window\n") +
           R"(timeout 30 bash -c "until xwininfo -id $window | grep -q IsUnMapped; do sleep 0.02; done" ||
            { echo 'the window is still mapped' >&2; exit 1; }
        waits=0
        for look in $(seq 3000); do
            grep -qE '^(7|271) 0x[0-9a-f]+ 0x1 ' /proc/$game/syscall && waits=$((waits + 1)) || waits=0
            [ $waits -ge 5 ] && break
            sleep 0.02
        done
        [ $waits -ge 5 ] || { echo 'the game never waited for events' >&2; exit 1; }
        )";
}

// Ends the game by `how`, a line of the shell, once the game is in that state, and prints how long the game
// took to end, from then to the end of its process, as the shell's wait sees it. A game that never ended is
// ended after a while, which fails.
std::string endBy(const std::string& how, State state) {
    constexpr int kLongestWait = 20;
    return putIn(state) + "start=$(date +%s%N)\n" + how + "\n(sleep " + std::to_string(kLongestWait) +
           R"(; kill -KILL $game) 2>/dev/null & watchdog=$!
        wait $game; status=$?
        echo $(( ($(date +%s%N) - start) / 1000000 ))
        kill $watchdog; exit $status)";
}

std::string signalled(const std::string& signals) {
    std::string lines;
    std::istringstream each(signals);
    for (std::string signal; each >> signal;) lines += "kill -" + signal + " $game\n";
    return lines;
}

// An end takes a few hundredths of a second on a machine that has room for it, and a second at the most, and
// on a disk that stalls the syncs of the save under way on top. The bound leaves room for a machine that
// other work keeps busy, where its end must wait for the system to run the threads that it joins; the faults
// that this shows never ended at all, or ended at once and lost the save.
void expectAQuickEndThatKeptTheSwitch(const Outcome& outcome, const std::string& data,
                                      std::chrono::milliseconds syncs = {}) {
    constexpr int kLongestEndMs = 3000;
    constexpr std::size_t kLastLines = 5;
    const std::vector<std::string> last(outcome.err.end() - std::min(outcome.err.size(), kLastLines),
                                        outcome.err.end());
    EXPECT_EQ(outcome.status, 0) << testing::PrintToString(last);
    ASSERT_EQ(outcome.out.size(), 1U);
    EXPECT_LE(std::stoi(outcome.out[0]), kLongestEndMs + syncs.count());
    const auto saved = savedSession(data);
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)["sound"], false);
    for (const auto& entry : std::filesystem::directory_iterator(data))
        EXPECT_FALSE(entry.path().filename().string().starts_with("."))
            << "a draft is left: " << entry.path();
}

const std::string kClose = "wmctrl -c 'Kettle Tots'";
// The server drops the game's connection, as when it ends with the session.
const std::string kDisplayGone = "xdotool windowkill $window";

// The system, the user at a terminal, the end of the session, the window manager and the display's end
// each end the game in any state, and a second signal as it saves changes nothing.
TEST(Window, EndsSoonWhenTheSystemOrTheDesktopAsksSavingAsAQuitDoes) {
    const std::vector<std::pair<std::string, State>> cases{
        {signalled("TERM"), State::Shown},
        {signalled("TERM"), State::Minimised},
        {signalled("INT"), State::Shown},
        {signalled("INT"), State::Hidden},
        {signalled("HUP"), State::Minimised},
        {signalled("TERM TERM"), State::Minimised},
        {kClose, State::Shown},
        {kClose, State::Minimised},
        {kDisplayGone, State::Shown},
        {kDisplayGone, State::Minimised},
    };
    for (const auto& [how, state] : cases) {
        SCOPED_TRACE(how + ", " + named(state));
        const desktop::TemporaryFolder data;
        expectAQuickEndThatKeptTheSwitch(clickTheSoundSwitch("", data.path(), endBy(how, state)),
                                         data.path());
    }
}

// Each sync takes a second, and the game is ended as the click's save waits for its first: the end waits for
// the save, as a quit does.
TEST(Window, EndsAfterTheSaveUnderWayWhenTheSystemOrTheDesktopAsks) {
    const std::string slowSyncs =
        std::string("env LD_PRELOAD='") + KETTLE_SLOW_SYNCS + "' ASAN_OPTIONS=verify_asan_link_order=0 ";
    for (const auto& [how, state] : {std::pair{kDisplayGone, State::Shown}, std::pair{kClose, State::Shown},
                                     std::pair{signalled("TERM"), State::Shown}}) {
        SCOPED_TRACE(how);
        const desktop::TemporaryFolder data;
        expectAQuickEndThatKeptTheSwitch(
            clickTheSoundSwitch(slowSyncs, data.path(), endBy(how, state), Moment::Saving), data.path(),
            std::chrono::seconds(2));
    }
}

// How a launcher may leave the program's standard files: closed, or its standard error a pipe that nobody
// reads and that is full, or one whose reader has gone. The game plays and ends as ever.
TEST(Window, PlaysAndEndsHoweverItsStandardFilesAreLeft) {
    // Python, which ignores SIGPIPE for itself, hands the game the usual handling of it.
    const std::string pipe = R"(python3 -c '
import os, signal, sys
signal.signal(signal.SIGPIPE, signal.SIG_DFL)
reader, writer = os.pipe()
if sys.argv[1] == "full":
    os.set_inheritable(reader, True)
    os.set_blocking(writer, False)
    try:
        while True: os.write(writer, b"-" * 4096)
    except BlockingIOError: pass
    os.set_blocking(writer, True)
else:
    os.close(reader)
os.dup2(writer, 2)
os.execv(sys.argv[2], sys.argv[2:])' )";
    const std::vector<std::pair<std::string, std::string>> cases{
        {"closed", "0<&- 1>&- 2>&- "},
        {"standard error full", pipe + "full "},
        {"standard error without a reader", pipe + "gone "},
    };
    for (const auto& [left, prefix] : cases) {
        SCOPED_TRACE(left);
        const desktop::TemporaryFolder data;
        expectAQuickEndThatKeptTheSwitch(
            clickTheSoundSwitch(prefix, data.path(), endBy(signalled("TERM"), State::Shown)), data.path());
    }
}

// With no thread beside the one that the game runs on, nothing else can wake its wait for events.
TEST(Window, EndsSoonAfterTheSystemAsksWhenTheSystemRefusesThreads) {
    if (geteuid() != 0) GTEST_SKIP() << "only the superuser can run it as another user, whose threads count";
    const std::string asAnother = asUserOfItsOwn(3);
    if (runCommand(asAnother + "test -x " + programPath("kettle-tots")).status != 0)
        GTEST_SKIP() << "the program cannot be run as another user from where it is";
    for (const auto& [how, state] :
         {std::pair{signalled("TERM"), State::Minimised}, std::pair{signalled("INT"), State::Shown},
          std::pair{kDisplayGone, State::Minimised}}) {
        SCOPED_TRACE(how + ", " + named(state));
        const desktop::TemporaryFolder data;
        std::filesystem::permissions(data.path(), std::filesystem::perms::all);
        expectAQuickEndThatKeptTheSwitch(
            clickTheSoundSwitch("prlimit --nproc=1 " + asAnother, data.path(), endBy(how, state)),
            data.path());
    }
}

}  // namespace
}  // namespace kettle::test
