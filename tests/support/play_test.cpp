/*
 * Plays the game through its user interface, tapping pictures that are found by part of their
 * name. A step sets something off, waits a fixed time where the effect comes late, then calls
 * settle() so that the next step meets a game that takes input. The longer steps are built from
 * press(). Those that end in the playroom check the scene with ASSERT_EQ, which on a mismatch
 * leaves that step but not the test that called it.
 */
#include "support/play_test.h"

#include <stdexcept>

#include "app/startup.h"
#include "engine/scenes/scene_manager.h"
#include "world/baby.h"

namespace kettle::test {
namespace {

// A press is animated for 300 ms, and acts one step later.
constexpr Duration kPressTime = 350ms;
constexpr Duration kBackKeyDelay = 200ms;

}  // namespace

World& PlayTest::world() const {
    return app().startup().world();
}

// The condition may hold before a press has had its effect, so press() and goBack() wait a fixed
// time first.
void PlayTest::settle() const {
    waitUntil([this] { return !world().any_button_used && !engine().scenes().fading(); }, 2s);
}

void PlayTest::press(std::string_view button) {
    tap(button);
    wait(kPressTime);
    settle();
}

void PlayTest::goBack() {
    backKey();
    wait(kBackKeyDelay + kPressTime);
    settle();
}

// For "7 + 8 = " the first stoi stops at the space and gives 7, the second starts after the plus
// and gives 8, and the sum 15 is tapped as 1, then 5.
void PlayTest::passGate() {
    const std::string question = get(" = ").name;
    const int sum = std::stoi(question) + std::stoi(question.substr(question.find('+') + 1));
    for (const char digit : std::to_string(sum)) tap(std::string("parental_gate/") + digit);
    tap("parental_gate/continue");
    wait(1500ms);
}

void PlayTest::enterPlayroom() {
    press("menu/button_start");
    ASSERT_EQ(scene(), scene::kPlayroom);
}

void PlayTest::visitGamesAndSwitchMusicOff() {
    waitFor("more_nilopa_games");
    tap("more_nilopa_games");
    waitFor("close_button");
    wait(1s);
    backKey();
    waitUntil([this] { return !sees("close_button"); });
    tap("button_music_on");
    wait(500ms);
}

void PlayTest::startInPlayroom(Options options) {
    start(std::move(options));
    enterPlayroom();
}

// When several babies wish for the same food, the first in the world's order is taken.
Baby& PlayTest::babyWishing(Food food) const {
    for (const auto& baby : world().babies) {
        if (baby->getDesire().food == food) return *baby;
    }
    throw std::logic_error("no baby wishes for that food");
}

Dish PlayTest::chooseBaby(Food food) {
    const Baby& baby = babyWishing(food);
    tap(baby.position());
    settle();
    // Compares addresses, as another baby may have the same wish. EXPECT rather than ASSERT, which
    // cannot be used in a function that returns a value.
    EXPECT_EQ(world().curr_baby.get(), &baby);
    return baby.getDesire();
}

void PlayTest::skipToKitchen(std::string_view kitchen) {
    engine().scenes().gotoScene(kitchen, 200ms);
    engine().scenes().removePreviousWhenHidden();
    settle();
}

void PlayTest::exitToPlayroom() {
    press(sees(kHome) ? kHome : kClose);
    press(kOk);
    ASSERT_EQ(scene(), scene::kPlayroom);
}

void PlayTest::finishChain() {
    press(kNext);
    wait(250ms);  // the button pops in
    press(kOk);
    ASSERT_EQ(scene(), scene::kPlayroom);
}

}  // namespace kettle::test
