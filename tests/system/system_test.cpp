/*
 * Plays the game the way a player does, to get past whatever covers a scene and out of the scene
 * itself. Both searches do one thing at a time: look at the screen, act, pause, look again, up to
 * a fixed number of tries. Out of tries, they throw a runtime_error, which forEachRound turns into
 * a test failure that lists what was on the screen.
 */
#include "system_test.h"

#include <cstdlib>
#include <filesystem>

#include <fmt/core.h>

#include "support/samples.h"
#include "world/recipe.h"

namespace kettle::test {
namespace {

constexpr int kMostTries = 40;
constexpr Duration kPause = 700ms;

// A picture matches when its name contains one of these; a text must be exactly X, or any text
// with that letter in it would count.
bool closesDialog(const Seen& seen) {
    constexpr std::array<std::string_view, 4> kButtons{"parental_gate/cancel", kAdClose, "xp_cancel",
                                                       "close_button"};
    if (seen.isText) return seen.name == "X";  // of a simulated ad
    return std::ranges::any_of(
        kButtons, [&seen](std::string_view name) { return seen.name.find(name) != std::string::npos; });
}

std::string describeScreen(const Fixture& game) {
    std::string text;
    for (const Seen& seen : game.all())
        text += fmt::format("{} ({:.0f}, {:.0f}); ", seen.name, seen.centre().x, seen.centre().y);
    return text;
}

}  // namespace

int fromEnvironment(const char* name, int fallback) {
    // Unset gives the fallback. Text that is no number makes stoi throw.
    const char* value = std::getenv(name);
    return value != nullptr ? std::stoi(value) : fallback;
}

void SystemTest::forEachRound(const std::function<void(int)>& play) {
    const int first = fromEnvironment("KETTLE_SEED", 0);
    const int rounds = fromEnvironment("KETTLE_ROUNDS", 1);
    // KETTLE_SEED=5 with KETTLE_ROUNDS=3 plays rounds 5, 6 and 7.
    for (int round = first; round < first + rounds && !HasFailure(); ++round) {
        SCOPED_TRACE(fmt::format("KETTLE_SEED={}", round));
        try {
            play(round);
        } catch (const std::runtime_error& error) {
            ADD_FAILURE() << error.what() << "\non the screen: " << describeScreen(*this);
        }
        forgetEvents();
        // A failed round keeps its files, so the state that led to the failure can be looked at.
        if (!HasFailure()) uninstall();
    }
}

void SystemTest::uninstall() {
    quit();
    for (const std::string& file : listFiles()) std::filesystem::remove(dataFolder() + "/" + file);
}

Studio& SystemTest::studio() {
    return studio_ ? *studio_ : studio_.emplace();
}

void SystemTest::TearDown() {
    // The game goes first, since it may have been started with a pointer to the studio's server.
    PlayTest::TearDown();
    studio_.reset();
}

void SystemTest::dismissDialogs() {
    for (int tries = 0; dismissDialog(By::Touch); ++tries) {
        // Checked after a dialog was found, so 40 may close and the 41st throws.
        if (tries == kMostTries) throw std::runtime_error("a dialog does not close in " + scene());
        wait(kPause);
    }
}

void SystemTest::leaveFor(std::string_view destination, By by) {
    for (int tries = 0; tries < kMostTries; ++tries) {
        // The scene is compared only when no dialog is open, so on return the destination is
        // really in front.
        if (!dismissDialog(by)) {
            if (scene() == destination) return;
            leaveScene(by);
        }
        wait(kPause);
    }
    throw std::runtime_error(fmt::format("no way from {} to {}", scene(), destination));
}

// False when none is open.
bool SystemTest::dismissDialog(By by) {
    if (alert() != nullptr) {
        answerAlert(std::nullopt);
        return true;
    }
    std::vector<Seen> buttons = all();
    std::erase_if(buttons, std::not_fn(closesDialog));
    if (buttons.empty()) return false;
    by == By::BackKey ? backKey() : tap(buttons.back().centre());
    return true;
}

// Nothing while the scene offers no way out, as when a baby is about to give its verdict.
void SystemTest::leaveScene(By by) {
    // The back key only ever cancels the exit popup.
    if (by == By::BackKey && !sees("title_quit")) return backKey();
    // While a recipe is set, its close button is the only one tried.
    if (world().recipe) return tap(kClose);
    for (const std::string_view button : {kOk, kHome, kClose, kNext}) {
        if (sees(button)) return tap(button);
    }
}

}  // namespace kettle::test
