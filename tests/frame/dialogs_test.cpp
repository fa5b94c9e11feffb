/*
 * Plays through the parental gate, the rating reminder, the debug console and the error handling
 * as a person would, with taps, keys, alert answers and skipped time. Results are read from
 * outside: from the screen, the callbacks, the saved files, the opened addresses and the plugin
 * calls. Each test starts the app, directly or in its fixture, and some restart it to see what
 * outlasts a run.
 */
#include <sstream>

#include <fmt/core.h>

#include "engine/display/text.h"
#include "engine/time/clock.h"
#include "frame/dialog_keys.h"
#include "frame/frame.h"
#include "frame/lib_object.h"
#include "support/play_test.h"

namespace kettle::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Gate : public PlayTest {
protected:
    void SetUp() override { start({.device = "android", .set = {{"parental_gate", true}}}); }

    void open() {
        frame().parental_gate.show_dialog(
            {.success_callback = [this] { outcome += "+"; }, .fail_callback = [this] { outcome += "-"; }});
    }
    [[nodiscard]] bool isOpen() const { return sees("FOR\nPARENTS"); }
    [[nodiscard]] Vec2 button(const std::string& name) const {
        return get("parental_gate/" + name + ".png").centre();
    }
    void type(std::string_view digits) {
        for (const char digit : digits) tap(button({digit}));
    }
    [[nodiscard]] std::pair<int, int> summands() const {
        std::pair<int, int> both;
        char plus = 0;
        // The question's text has the form "12 + 34 = "; the two numbers and the sign between them
        // are read, and the rest is left.
        std::istringstream(get(" = ").name) >> both.first >> plus >> both.second;
        return both;
    }
    [[nodiscard]] std::string sum() const { return std::to_string(summands().first + summands().second); }
    // It is drawn right after the question.
    [[nodiscard]] std::string input() const {
        const Node& question = *get(" = ").node;
        // place() has to count from one here, so that as an index it gives the child after the
        // question. A child that is not a Text makes the cast throw.
        return dynamic_cast<Text&>(*question.parent()->children().at(question.place())).text();
    }

    std::string outcome;
};

TEST_F(Gate, SwitchedOffItIsPassedAtOnce) {
    start();
    open();
    open();
    EXPECT_EQ(outcome, "++");
    EXPECT_FALSE(isOpen() || frame().KEY_EVENT_BLOCKED);
}

TEST_F(Gate, TheSumHasTwoDigitsAndNoCarry) {
    // The numbers can differ from one dialog to the next, hence the many rounds. 12 + 34 = 46
    // fits, as 2 + 4 stays below 10; the second number may have one digit, as in 11 + 4 = 15.
    for (int i = 0; i < 200; ++i) {
        open();
        const auto [first, second] = summands();
        EXPECT_TRUE(first > 10 && first % 10 > 0 && second % 10 > 0 && first % 10 + second % 10 < 10 &&
                    first + second >= 15 && first + second <= 99)
            << first << " + " << second;
        backKey();
    }
}

TEST_F(Gate, ThePadTakesTwoDigitsFromFingersThatStayOnTheirKey) {
    open();
    type("381");
    EXPECT_EQ(input(), "38");
    for (const char* left : {"3", "", ""}) {
        tap(button("back"));
        EXPECT_EQ(input(), left);
    }
    down(button("4"));
    EXPECT_TRUE(sees("button_active"));
    // Sliding to another key gives up the press, so neither 4 nor 5 is entered on release.
    slide(button("5"));
    EXPECT_FALSE(sees("button_active"));
    up();
    EXPECT_EQ(input(), "");
}

TEST_F(Gate, AWrongAnswerShakesAndTheRightOnePassesAfterASecond) {
    open();
    // A second request while the gate is open must not stack another one: the end expects a single
    // "+" and nothing open.
    open();
    const Seen question = get(" = ");
    // 10 is always wrong, as the sums start at 15.
    type("10");
    tap(button("continue"));
    // Cancel is ignored during the shake; otherwise the checks that follow would find the gate
    // closed.
    tap(button("cancel"));
    EXPECT_NE(get(" = ").centre(), question.centre());
    wait(450ms);
    EXPECT_EQ(get(question.name).centre(), question.centre());
    EXPECT_EQ(input(), "");

    type(sum());
    tap(button("continue"));
    // Once the answer is accepted, cancel no longer counts, and the success arrives a second
    // later.
    tap(button("cancel"));
    wait(900ms);
    EXPECT_EQ(outcome, "");
    wait(100ms);
    EXPECT_EQ(outcome, "+");
    EXPECT_FALSE(isOpen() || frame().KEY_EVENT_BLOCKED);
}

TEST_F(Gate, TheShakeOfAWrongAnswerLastsItsOwnTimeToTheStep) {
    open();
    const Vec2 place = get(" = ").centre();
    type("10");
    tap(button("continue"));
    const Duration judged = engine().clock().now();
    while (input() == "10") step();
    const Duration shaken = engine().clock().now() - judged;
    // The input is cleared when the shake ends, which is on the first step at or after 380 ms: 23
    // steps, or 383.3 ms.
    EXPECT_TRUE(shaken >= 380ms && shaken < 380ms + kStep) << shaken.count() << " ms";
    EXPECT_EQ(get(" = ").centre(), place);
}

TEST_F(Gate, GivingUpFailsButTheBackKeyOnlyCloses) {
    for (const char* name : {"cancel", "cancel_big"}) {
        open();
        tap("button_start");
        drag(button(name), {10, 10});
        EXPECT_TRUE(isOpen());
        tap(button(name));
    }
    open();
    type(sum());
    tap(button("continue"));
    // Closing during the second before the success drops the pending callback, so only the two
    // cancels remain in outcome.
    backKey();
    wait(2s);
    EXPECT_EQ(outcome, "--");
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(scene(), scene::kHome);
    EXPECT_EQ(alert(), nullptr);
}

TEST_F(Gate, KeysStayBlockedUntilTheLastDialogHasClosed) {
    const Handle<Object> below = new_object(frame(), stage());
    Lock::Guard belowsKeys = claimBackKey(frame(), *below, [below] { below.remove(); });
    open();
    backKey();
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(below && frame().KEY_EVENT_BLOCKED);

    open();
    below.remove();
    // The lower claim is given up while the gate above still holds its own, so keys must stay
    // blocked.
    belowsKeys.reset();
    key("deleteBack");
    wait(300ms);
    EXPECT_TRUE(frame().KEY_EVENT_BLOCKED);
    EXPECT_EQ(alert(), nullptr);

    backKey();
    EXPECT_FALSE(frame().KEY_EVENT_BLOCKED);
    backKey();
    wait(300ms);
    EXPECT_NE(alert(), nullptr);
}

class RateDialog : public PlayTest {
protected:
    bool asks() {
        frame().utils.showRateDialog = true;
        const bool shown = frame().utils.rateDialog();
        EXPECT_EQ(shown, alert() != nullptr);
        return shown;
    }
};

TEST_F(RateDialog, ItComesBackDailyUntilTheParentHasRated) {
    start();
    EXPECT_FALSE(asks());
    // The first call only notes the date, and the day until the first question is counted from it.
    EXPECT_EQ(readFile("options.data"), "rate_dialog_choice<=>1~rate_dialog_first_show_date<=>1700000001~");
    skip(24h);
    ASSERT_TRUE(asks());
    EXPECT_EQ(alert()->title, "Rate Kettle Tots");
    EXPECT_THAT(alert()->buttons, ElementsAre("Rate", "Remind me later"));
    answerAlert({});
    ASSERT_TRUE(asks()) << "a dismissal is no answer";
    // Buttons count from one: 2 puts the question off for a day, while 1 opens the review page and
    // ends the asking for good.
    answerAlert(2);

    skip(24h - 1s);
    EXPECT_FALSE(asks());
    skip(1s);
    ASSERT_TRUE(asks());
    EXPECT_THAT(urls(), IsEmpty());
    answerAlert(1);
    EXPECT_THAT(urls(), ElementsAre(frame().nilopa_settings.ReviewURL));

    skip(1000h);
    restart();
    EXPECT_FALSE(asks());
}

TEST_F(RateDialog, TheEndOfTheFirstDayAsksOnceHoweverYoungTheFileIs) {
    start();
    skip(24h - 1s);
    EXPECT_FALSE(asks()) << "exactly a day after the first run";
    skip(1s);
    // The options file was made only a second ago, so it is the end of the first day that brings
    // this question. The flag noted in the session file stops it from coming again after a
    // restart.
    ASSERT_TRUE(asks());
    answerAlert({});
    EXPECT_EQ(readJson("session.dat")["first_day_rate"], 1);
    restart();
    EXPECT_FALSE(asks());
}

TEST_F(RateDialog, UnarmedOrSwitchedOffItOnlyMakesItsFile) {
    start();
    EXPECT_FALSE(frame().utils.rateDialog());
    EXPECT_TRUE(readFile("options.data"));
    skip(48h);
    EXPECT_FALSE(frame().utils.rateDialog());
    start({.store = "velmora"});
    EXPECT_FALSE(asks());
    EXPECT_FALSE(readJson("session.dat").contains("first_day_rate"));
}

TEST_F(RateDialog, ADamagedFileIsNeverDueAndIsLeftAlone) {
    start();
    // With two days gone, time alone would not hold the question back, so it has to be the content
    // that does.
    skip(48h);
    for (const std::string& content :
         std::vector<std::string>{"",
                                  "rate_dialog_choice<=>1~rate_dialog_fir",
                                  {"\0\xff:<=>~~:~<=>", 13},
                                  "rate_dialog_choice<=>1~rate_dialog_first_show_date<=>soon~",
                                  "rate_dialog_choice:a<=>1~rate_dialog_first_show_date<=>5~"}) {
        writeFile("options.data", content);
        EXPECT_FALSE(asks()) << content;
        EXPECT_EQ(readFile("options.data"), content);
    }
}

using Console = PlayTest;

TEST_F(Console, TheDeviceInformationHasTheIosIdentifiersOnIosAlone) {
    for (const auto& [device, advertising, tracking, vendor] :
         {std::tuple{"ipad", "stand-in-advertising-ipad", "false", "stand-in-vendor-ipad"},
          {"android", "nil", "nil", "nil"}}) {
        start({.device = device, .debug = true});
        frame().utils.console->info();
        EXPECT_TRUE(sees(fmt::format("> iosAdvertisingIdentifier: {}", advertising))) << device;
        EXPECT_TRUE(sees(fmt::format("> iosAdvertisingTrackingEnabled: {}", tracking))) << device;
        EXPECT_TRUE(sees(fmt::format("> iosIdentifierForVendor: {}", vendor))) << device;
    }
}

class RuntimeErrors : public PlayTest {
protected:
    void SetUp() override { expectError("spilt milk"); }

    void spill() {
        // Thrown from a timer, the error reaches the engine's own handling during the step and not
        // the test body.
        stage().after(0ms, [] { throw std::runtime_error("spilt milk"); });
        step();
    }
};

TEST_F(RuntimeErrors, AReleaseBuildReportsEveryOneAndShowsNone) {
    start({.device = "android"});
    // Twelve goes past the ten that a debug build counts down, so the release build is seen to
    // have no such limit.
    for (int i = 0; i < 12; ++i) spill();
    EXPECT_EQ(alert(), nullptr);
    EXPECT_FALSE(sees("spilt milk"));
    const std::vector<Json> reports = pluginCalls("plugin.firebaseAnalytics", "LogError");
    ASSERT_EQ(reports.size(), 12);
    EXPECT_THAT(json::textForm(reports[0][0]), HasSubstr("errorMessage: spilt milk stackTrace: "));

    frame().utils.handleErrors(true);
    spill();
    EXPECT_NE(alert(), nullptr);
}

TEST_F(RuntimeErrors, ADebugBuildCountsTenDownOnTheConsoleAndThenGivesUp) {
    start({.debug = true});
    // Eleven errors: those showing 9 down to 0 are only written to the console, and the one
    // showing -1 also raises the alert.
    for (int left = 9; left >= -1; --left) {
        spill();
        EXPECT_TRUE(sees("> -- RUNTIME ERROR ( " + std::to_string(left) + " ) -"));
        EXPECT_EQ(alert() != nullptr, left < 0);
    }

    for (int i = 0; i < 3; ++i) frame().utils.console->info();
    EXPECT_FALSE(sees("RUNTIME ERROR")) << "pushed out at the top";
    EXPECT_NEAR(all("> ").back().bounds.yMax, frame().screen.BOTTOM, 0.01);
    EXPECT_NEAR(all("> ").front().bounds.yMin, frame().screen.TOP + 5, 5);
}

}  // namespace
}  // namespace kettle::test
