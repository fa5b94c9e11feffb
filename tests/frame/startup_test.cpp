/*
 * Launches the whole game on pretended devices and stores and checks what the launch leaves
 * behind: settings, plugin calls, log lines, the picture on screen and the saved files. A test
 * picks a device, a store and some switches, lets time pass, taps where needed and then compares.
 * The tests of saving turn on session.dat, which outlives a quit or a new start within a test, so
 * a file written beforehand sets the scene for the next run. Some tests hand the game a disk
 * object, to slow it, stall it or end the app at a chosen moment.
 */
#include <filesystem>
#include <fstream>

#include "engine/display/display.h"
#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "engine/io/files.h"
#include "frame/frame.h"
#include "frame/lib_permissions.h"
#include "support/phone_disk.h"
#include "support/play_test.h"
#include "support/thread_limit.h"

namespace kettle::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

class StartUp : public PlayTest {
protected:
    [[nodiscard]] const Settings& settings() const { return frame().nilopa_settings; }
    // Comes from session.dat and not from the session that the frame holds, so a check through it
    // covers what was really written.
    [[nodiscard]] Json session() const { return readJson("session.dat"); }
    // False for music that is held as well: switching the music off pauses it, and switching it on
    // resumes the same playback.
    [[nodiscard]] bool musicPlays() const { return frame().sounds.channels.bgMusic.playing(); }

    // The name is that of the picture on show, which tells the present state: tapping
    // button_music_on turns the music off, and button_music_off then stands in its place. The half
    // second lets the tap take effect before the caller looks at the sound, the screen or the
    // file.
    void flip(std::string_view toggle) {
        tap(toggle);
        wait(500ms);
    }

    // Takes part only in the starts that are given its address.
    PhoneDisk disk;
};

// The names of the switches that are on.
std::string switchesOf(const Settings& settings) {
    std::string names;
    // The order here is the order of the words in the result, and the tests compare the whole
    // string, so a new switch has to be put at the same place in the expected strings. Fields that
    // hide or disable something are negated, so that a word stands for a feature that is there.
    for (const auto& [name, on] : {std::pair{"native", settings.nativeBuild},
                                   {"ads", settings.adsOn()},
                                   {"mediated", settings.ads_provider_mode == "config"},
                                   {"ads-free", settings.ads_free},
                                   {"banners", !settings.banners_disabled},
                                   {"ironsource", settings.ironsource_mediation},
                                   {"firebase", settings.google_firebase},
                                   {"web-analytics", settings.google_analytics},
                                   {"tracking-id", settings.gaId.has_value()},
                                   {"attribution", settings.singular_enabled},
                                   {"reminders", settings.push_notifications},
                                   {"rating", settings.rateDialog},
                                   {"promotion", !settings.hide_crosspromo},
                                   {"privacy-button", !settings.hide_privacy_button},
                                   {"notice", !settings.hide_gdpr_notice},
                                   {"remote", !settings.disable_remote_config},
                                   {"gate", settings.parental_gate},
                                   {"premium", settings.premium_version}}) {
        // The space goes before the second and later words, so the string has none at either end.
        // With just nativeBuild and ads_free set it is "native ads-free".
        if (on) names.append(names.empty() ? "" : " ").append(name);
    }
    return names;
}

TEST_F(StartUp, EachStoreAndEditionHasItsSettingsAndReachesTheTitle) {
    struct Case {
        const char* store;
        bool freetime;
        // Empty where the settings hold no showAds at all, as for windows, which is told apart
        // from a plain false.
        std::optional<bool> showAds;
        // Compared with the end of the address. "absent" stands for a setting that holds no
        // address, and the empty string matches any ending, so the velmora row says nothing about
        // its page.
        std::string reviewPage;
        std::string switches;
    };
    // Starts with a space because the rows append it to their own words. Its words follow the
    // order of switchesOf, in which they are the last but for gate and premium.
    const std::string services = " reminders rating promotion privacy-button notice remote";
    for (const Case& each : std::vector<Case>{
             {"play", false, true, "/store/apps/details?id=com.nilopa.kettletots",
              "native ads mediated firebase tracking-id" + services},
             {"itunes", false, true, "?ls=1&mt=8",
              "native ads mediated ironsource firebase tracking-id attribution" + services},
             {"amazon", false, false, "/gp/mas/dl/android?p=com.nilopa.kettletots",
              "native ads-free web-analytics tracking-id" + services},
             {"amazon", true, false, "?p=com.nilopa.kettletots_freetime", "native ads-free notice remote"},
             {"windows", false, {}, "absent", "native ads-free banners web-analytics" + services},
             {"velmora", false, false, "", "ads-free premium"}}) {
        SCOPED_TRACE(each.store);
        start({.device = "android", .store = each.store, .freetime = each.freetime});
        EXPECT_EQ(switchesOf(settings()), each.switches);
        EXPECT_EQ(settings().showAds, each.showAds);
        EXPECT_THAT(settings().ReviewURL.value_or("absent"), EndsWith(each.reviewPage));
        EXPECT_EQ(logged("Amazon FreeTime Edition"), each.freetime);
        // An empty showAds compares unequal to true, so windows expects no init, just like the
        // rows with false.
        EXPECT_EQ(pluginCalls("plugin.firebaseAnalytics", "init").size(), each.showAds == true ? 1 : 0);
        // The session in memory follows the store, while the file keeps the user's wish. In the
        // freetime row reminders are off, so memory says false and the file still says true.
        EXPECT_EQ(frame().session.notifications, settings().push_notifications);
        EXPECT_EQ(session()["notifications"], true);
        EXPECT_TRUE(sees("menu/logo"));
    }
}

TEST_F(StartUp, TheDeviceDecidesSchemeAssetsAndNativeLibrary) {
    struct Case {
        const char* device;
        const char* store;
        const char* scheme;
        const char* pictures;
        const char* music;
        // Zero but for the iphone row. The ad loading screen is expected just where this is above
        // zero.
        float inset;
        bool nativeLibrary;
    };
    for (const Case& each : {Case{"desktop", "itunes", "https://", "-hd", "bg_music.caf", 0, false},
                             {"android", "play", "https://", "-hd", "bg_music.ogg", 0, false},
                             {"android-old", "play", "http://", "", "bg_music.ogg", 0, false},
                             {"iphone", "itunes", "https://", "-hd", "bg_music.caf", 19, true}}) {
        SCOPED_TRACE(each.device);
        start({.device = each.device, .store = each.store});
        EXPECT_EQ(settings().network_mode, each.scheme);
        EXPECT_EQ(frame().suffix, each.pictures);
        // The name includes the extension, so this checks the format that was picked as well as
        // the single start of the music.
        EXPECT_EQ(heard(each.music), 1);
        EXPECT_EQ(frame().utils.get_safe_offset(Orientation::Portrait), each.inset);
        EXPECT_EQ(settings().show_ad_loading_screen, each.inset > 0);
        EXPECT_EQ(frame().nilopaLib != nullptr, each.nativeLibrary);
    }
}

// Three different mistakes: a store that is not known, a setting that is not known, and a known
// setting with a value of the wrong type. As they throw, a misspelt setting in a test's own launch
// can't pass unnoticed.
TEST_F(StartUp, ALaunchThatMakesNoSenseIsRefused) {
    EXPECT_THROW(launch({.store = "bazaar"}), std::invalid_argument);
    EXPECT_THROW(launch({.set = {{"colour", 1}}}), std::invalid_argument);
    EXPECT_THROW(launch({.set = {{"showAds", "yes"}}}), std::invalid_argument);
}

TEST_F(StartUp, TheSecondStageWaitsAndPutsThePlaceBeforeEveryLine) {
    launch({.debug = true});
    // The second stage runs between 200 and 300 milliseconds after the launch. Up to then the log
    // has no line with a place, and nothing has been saved.
    wait(200ms);
    EXPECT_THAT(log(), StartsWith("Kettle Tots\n"));
    EXPECT_FALSE(logged("@.."));
    EXPECT_THAT(listFiles(), IsEmpty());
    wait(100ms);
    // The place is "@..", the path, the line number in square brackets and the function. The dot
    // before MAIN matches any one character.
    EXPECT_THAT(log(),
                testing::ContainsRegex(
                    R"(@\.\.[^ ]*app/startup\.cpp \[[0-9]+\] \(EXECUTE_MAIN\): .MAIN \(17[0-9]+\): )"));
}

TEST_F(StartUp, TheSwitchesAndTheFirstRunSurviveARestart) {
    start();
    // The first_run value is the time on the test's clock at the start.
    Json expected{{"music", true}, {"sound", true}, {"notifications", true}, {"first_run", 1'700'000'000}};
    EXPECT_EQ(session(), expected);
    EXPECT_TRUE(musicPlays());
    flip("button_sound_11");
    flip("button_music_on");
    EXPECT_FALSE(musicPlays());

    // Moves the clock on, so that a restart which wrote first_run anew would store a later time
    // and fail the comparison below.
    skip(100s);
    restart();
    expected["music"] = expected["sound"] = false;
    EXPECT_EQ(session(), expected);
    EXPECT_FALSE(musicPlays());
    flip("button_music_off");
    EXPECT_TRUE(musicPlays());
    EXPECT_EQ(heard("bg_music"), 1) << "resumed, not started again";
    // The tap that turns the sound on is itself silent; the next tap is the first to be heard,
    // which takes the count from 0 to 1.
    flip("button_sound_12");
    EXPECT_EQ(heard("snd_generic"), 0);
    flip("button_music_on");
    EXPECT_EQ(heard("snd_generic"), 1);
}

TEST_F(StartUp, ADamagedSessionFileIsReplacedByTheDefault) {
    // In turn: nothing at all, an object cut off in the middle, bytes that are not text, two valid
    // documents that are not objects, and brackets nested 100,000 deep, on which a parser that
    // recurses without a limit would run out of stack. The length 4 is given because the bytes
    // begin with a zero, which would otherwise end the string at once.
    for (const std::string& content : std::vector<std::string>{
             "", R"({"music":fal)", {"\0\xff\xfe\1", 4}, "[false]", "7", std::string(100'000, '[')}) {
        // Cut to 20 characters, or the row of brackets would fill the failure message.
        SCOPED_TRACE(content.substr(0, 20));
        // The game has to be gone before the file is written, or a save of its own could replace
        // the content under test.
        quit();
        writeFile("session.dat", content);
        start();
        EXPECT_EQ(session()["sound"], true);
        EXPECT_TRUE(session()["first_run"].is_number());
        EXPECT_TRUE(musicPlays());
    }
}

TEST_F(StartUp, AMissingOrMistypedSwitchIsOnAndReachesTheFile) {
    // The last content has a value of the wrong type for each switch. The 0 is a number and not a
    // boolean, so it must not be taken for false.
    for (const std::string& stored : std::vector<std::string>{
             "{}", R"({"asd":"sdf"})", R"({"music":[],"sound":"on","notifications":0})"}) {
        SCOPED_TRACE(stored);
        quit();
        writeFile("session.dat", stored);
        start();
        EXPECT_TRUE(sees("button_sound_11"));
        EXPECT_FALSE(sees("button_sound_12"));
        const Json healed = session();
        for (const char* name : {"music", "sound", "notifications"}) {
            EXPECT_EQ(json::field(healed, name), true) << name;
        }
        // A key that the game doesn't know is carried over, and none is made up where the file had
        // none.
        EXPECT_EQ(healed.contains("asd"), stored.find("asd") != std::string::npos);
        EXPECT_TRUE(musicPlays());
        // The mended switches have to work as well as look right: with the sound on the tap is
        // heard, and the music stops.
        flip("button_music_on");
        EXPECT_EQ(heard("snd_generic"), 1);
        EXPECT_FALSE(musicPlays());
    }
}

TEST_F(StartUp, AFieldOfTheWrongTypeCountsAsAbsentAndAnUnknownOneIsKept) {
    // The 1e300 is a number, as first_run should be, but far beyond the range of an integer, so it
    // has to be refused before it is converted. The start time takes its place.
    writeFile("session.dat",
              R"({"music":[],"sound":"on","notifications":false,"first_run":1e300,"coppa":false,"hat":3})");
    startInPlayroom();
    EXPECT_TRUE(musicPlays());
    EXPECT_GT(heard("snd_generic"), 0);
    // The stored false for coppa does not change the signal.
    EXPECT_STREQ(frame().session.ageSignal(), "1");
    // The false in the file has the right type, and yet the file says true after the start.
    EXPECT_EQ(session()["notifications"], true);
    EXPECT_EQ(session()["first_run"], 1'700'000'000);
    EXPECT_EQ(session()["hat"], 3);
}

TEST_F(StartUp, TheGamePlaysWhenNothingCanBeSaved) {
    // A launch alone has saved nothing yet, as the second stage is still to come, so the folder
    // can be taken away before the first save.
    launch({.device = "android"});
    // Permissions would not stop a privileged user; a file in the folder's place stops everyone.
    std::filesystem::remove_all(dataFolder());
    // The temporary stream makes the file and closes it at the end of the statement. From then on
    // no path below this name can be opened.
    std::ofstream(dataFolder()).put('x');
    expectError("cannot save session.dat");
    allowError("cannot save");  // every other file
    wait(2s);
    flip("button_music_on");
    EXPECT_FALSE(musicPlays());
    // A failed save is told by the return value and not by an exception.
    EXPECT_FALSE(frame().utils.saveTable(Json::object(), "table.json"));
    frame().utils.showRateDialog = true;
    EXPECT_FALSE(frame().utils.rateDialog());
    enterPlayroom();
    chooseBaby(Food::Soup);
    exitToPlayroom();
    EXPECT_EQ(scene(), scene::kPlayroom);
}

TEST_F(StartUp, WhatWasSavedBeforeTheBackgroundOutlivesTheSystemEndingTheGameThere) {
    start({.disk = &disk, .diskPace = true});
    // Lets the writes of the start finish, so that the one under test is the write that the tap
    // causes.
    engine().files().settle();
    disk.slowSyncs(400ms);  // others are writing
    flip("button_music_on");
    // The app is ended straight after this call, with no wait between, so the switch must be on
    // the disk by the time the call returns, slow syncs or not.
    engine().send(SystemEvent::Suspend);
    disk.endTheApp();
    EXPECT_EQ(session()["music"], false);
    EXPECT_THAT(listFiles(), Not(Contains(EndsWith(".tmp"))));
}

// A phone ends an app that takes some seconds to go to the background, so a disk that stops answering holds
// the game only a while; the save goes on, and ends when the disk answers again.
TEST_F(StartUp, ADiskThatStallsHoldsTheGoingToTheBackgroundOnlyAWhile) {
    start({.disk = &disk, .diskPace = true});
    engine().files().settle();
    disk.holdNextWrite();  // for half a minute at the most
    flip("button_music_on");
    const auto asked = std::chrono::steady_clock::now();
    engine().send(SystemEvent::Suspend);
    // Measured in real time. If the call waited for the disk to answer it could take up to the
    // half minute of the hold, well past this bound.
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 10s);
    disk.letGo();
    EXPECT_EQ(session()["music"], false);
}

// A user may run only so many threads. Whichever start the system refuses, the game plays on, keeps the
// switch and ends.
TEST_F(StartUp, TheMusicSwitchIsKeptWhicheverThreadTheSystemRefuses) {
    // Pass 0 refuses every thread and each later pass allows one more, so the refusal falls on one
    // start after another.
    for (int allowed = 0; allowed <= most_threads::kSaves; ++allowed) {
        SCOPED_TRACE(testing::Message() << allowed << " threads allowed");
        // Lives for one pass, and the game holds its address, so quit() below has to come before
        // the end of the loop body.
        ThreadLimit threads;
        threads.allow(allowed);
        // The pass before has left the music off. Without this the next start would show
        // button_music_off, and the first tap would find nothing. On a missing file remove() just
        // returns false.
        std::filesystem::remove(dataFolder() + "/session.dat");
        start({.device = "android", .disk = &disk, .threads = &threads, .diskPace = true});
        // Off, on and off again: the last of the three saves has to win.
        for (const char* toggle : {"button_music_on", "button_music_off", "button_music_on"}) flip(toggle);
        quit();
        EXPECT_EQ(threads.running(), 0) << "every thread that the game was given has ended with it";
        EXPECT_EQ(session()["music"], false);
        EXPECT_THAT(listFiles(), Not(Contains(EndsWith(".tmp"))));
    }
}

// An app that was ended mid-save leaves drafts, hidden and named after their files, wherever it saves.
TEST_F(StartUp, RemovesTheDraftsThatAnEndedRunLeftAndNothingElse) {
    // A draft has both marks, the dot in front and .tmp at the end, with or without a number
    // between, and may lie in a subfolder.
    const std::vector<std::string> drafts{".session.dat.tmp", ".lib_ads_data.json.2.tmp",
                                          "xpcache/.art-hd.png.tmp"};
    // These have one mark each: .keep has just the dot, the other two just the ending.
    const std::vector<std::string> others{".keep", "keep.png.tmp", "xpcache/keep.tmp"};
    for (const auto& names : {drafts, others}) {
        for (const std::string& name : names) writeFile(name, "left");
    }
    start();
    const std::vector<std::string> files = listFiles();
    for (const std::string& name : drafts) EXPECT_THAT(files, Not(Contains(name)));
    for (const std::string& name : others) EXPECT_THAT(files, Contains(name));
}

TEST_F(StartUp, SecretsReachTheirPluginsAndNoLogLine) {
    startInPlayroom({.device = "iphone", .store = "itunes", .debug = true});
    wait(15s);
    // All plugin events in one text. Finding the value here first gives the log check its meaning,
    // since a value that was never used would be missing from the log anyway.
    const std::string calls = json::encode(events("plugin"));
    for (const char* secret : {"nilopa_3c5d9b10", "5be6e54d994fcf40ac0f4aec8df0aa05", "b3e81c42"}) {
        EXPECT_NE(calls.find(secret), std::string::npos) << secret;
        EXPECT_FALSE(logged(secret)) << secret;
    }
}

TEST_F(StartUp, TheLetterboxCoversWhatLiesOutsideTheDesignArea) {
    struct Case {
        const char* device;
        Vec2 corner;  // of the whole view
        Vec2 origin;
        // Sizes of the bars. They fill the gap between corner and origin: on android 115.56 - 112
        // = 3.56 high, at the top and at the bottom; on the tablet 32 - 20 = 12 wide, at the left
        // and at the right. Where the two points agree there is no bar.
        std::vector<Vec2> bars;
    };
    for (const Case& each :
         std::vector<Case>{{"android", {0, -115.56F}, {0, -112}, {{320, 3.56F}, {320, 3.56F}}},
                           {"tablet", {-32, 0}, {-20, 0}, {{12, 480}, {12, 480}}},
                           {"ipad", {-20, 0}, {-20, 0}, {}},
                           {"desktop", {0, -44.44F}, {0, -44.44F}, {}}}) {
        SCOPED_TRACE(each.device);
        start({.device = each.device});
        // The table gives the points to two decimals, so exact equality would fail.
        const auto same = [](Vec2 a, Vec2 b) { return (a - b).length() < 0.01F; };
        EXPECT_PRED2(same, (Vec2{frame().screen.LEFT, frame().screen.TOP}), each.corner);
        EXPECT_PRED2(same, engine().display().screenOrigin(), each.origin);
        // The origin is negative where the view reaches above the design area: on android 480
        // becomes 480 + 112 = 592.
        EXPECT_NEAR(frame().utils.calcYBottom(480), 480 - each.origin.y, 0.01);

        std::vector<Vec2> bars;
        for (const Node* node : stage().children()) {
            // The cast gives null for a node that is not a rectangle, which leaves the bars.
            if (dynamic_cast<const Rect*>(node) == nullptr) continue;
            EXPECT_GT(node->place(), 1) << "above the scenes";
            bars.push_back(node->contentBounds().size());
        }
        // Ranges of different length are unequal too, so an extra bar fails, and an empty list
        // means that there is none.
        EXPECT_TRUE(std::ranges::equal(bars, each.bars, same)) << testing::PrintToString(bars);
    }
}

TEST_F(StartUp, AndroidHidesItsBarsAgainAfterAResumeAndAnAlert) {
    // The pretended android lies between the two: 19 lets the calls through, 31 keeps them all
    // back.
    for (const int threshold : {19, 31}) {
        start({.device = "android", .set = {{"lib_system_ui_min_api", threshold}}});
        engine().send(SystemEvent::Suspend);
        engine().send(SystemEvent::Resume);
        engine().alerts().show({.buttons = {"OK"}});
        answerAlert({});
        // Three calls: for the start, the resume and the end of the alert. The vector needs round
        // brackets, as braces would make a list of two elements, the number and the array.
        EXPECT_EQ(pluginCalls("system", "androidSystemUiVisibility"),
                  std::vector<Json>(threshold == 19 ? 3 : 0, Json::array({"immersiveSticky"})));
    }
}

TEST_F(StartUp, OnlyANewerAndroidAsksForStorage) {
    // On these devices the answer is yes at once, with nothing to ask.
    for (const char* device : {"iphone", "android-old"}) {
        launch({.device = device});
        EXPECT_TRUE(check_storage(frame(), stage()));
    }
    launch({.device = "android"});
    // The first call returns false and asks. The answer arrives as a bus event in the next step,
    // and from then on the same call returns true.
    EXPECT_FALSE(check_storage(frame(), stage()));
    step();
    EXPECT_THAT(busEvents("gotStoragePermissionEvent"),
                ElementsAre(Json{{"name", "gotStoragePermissionEvent"}, {"status", "approved"}}));
    EXPECT_TRUE(check_storage(frame(), stage()));
}

}  // namespace
}  // namespace kettle::test
