/*
 * Plays each dish as a list of named steps that find pictures on the screen and touch them. The
 * lists are built first and nothing is touched until a step's play runs, in list order. A step
 * often begins by waiting for what the one before set off, such as a glass still pouring, so
 * skipping or reordering steps breaks the play. Menu choices go through one shared picker, and
 * cooking ends when the button to go on appears.
 */
#include "support/cooking.h"

#include <stdexcept>

namespace kettle::test {
namespace {

constexpr int kMostStrokes = 200;

// Until the dish is ready, with the finger down.
void rubToAndFro(PlayTest& game, Vec2 from, Vec2 to, Duration stroke) {
    // The finger must already be down at from. Strokes 0, 2, 4 go to the far end and the odd ones
    // come back; the button is looked for before each, so a dish that is ready gets none.
    for (int strokes = 0; !game.sees(PlayTest::kNext); ++strokes) {
        if (strokes == kMostStrokes) throw std::runtime_error("the dish never gets ready");
        game.slide(strokes % 2 == 0 ? to : from, stroke);
    }
    game.up();
}

void carry(PlayTest& game, std::string_view picture, Vec2 to) {
    game.drag(game.get(picture).centre(), to);
}

void pressNext(PlayTest& game) {
    game.waitFor(PlayTest::kNext);
    game.press(PlayTest::kNext);
}

void waitUntilGone(PlayTest& game, std::string_view picture) {
    game.waitUntil([&] { return !game.sees(picture); });
}

// Covers both glasses, so milk and smoothie can share it. The upright glass goes first, then the
// leaned one.
void waitUntilPoured(PlayTest& game) {
    game.waitUntil([&game] { return !game.sees("kitchen/glass_water") && !game.sees("kitchen/glass_milk"); });
    waitUntilGone(game, "glass_leaned");
}

void waitForVerdict(PlayTest& game) {
    game.waitFor(PlayTest::kNext);
    game.wait(400ms);
}

void pourPowder(PlayTest& game) {
    game.wait(600ms);
    // Read once, before the tap, as the drag below starts from this same point.
    const Vec2 bag = game.get("milk/foil").centre();
    // Skipped when the foil is not up; the wait after it then returns at once.
    if (game.sees("milk/foil_up")) game.tap(bag - Vec2{0, 28});
    waitUntilGone(game, "milk/foil_up");
    game.drag(bag, {170, 350});
}

void shakeBottle(PlayTest& game) {
    game.wait(1100ms);
    const Vec2 grip = game.get("bottle_front").centre();
    game.down(grip);
    rubToAndFro(game, grip, grip - Vec2{0, 80}, 130ms);
}

void stirSoup(PlayTest& game) {
    game.wait(700ms);
    const Vec2 grip = game.get("spoon_wood").centre();
    game.down(grip);
    // Brings the spoon to the near end of the stroke, which then runs 60 units sideways, from 15
    // to 75 left of the grip.
    game.slide(grip + Vec2{-15, 55});
    rubToAndFro(game, grip + Vec2{-15, 55}, grip + Vec2{-75, 55}, 200ms);
}

void feedSpoonful(PlayTest& game) {
    game.wait(700ms);
    const Vec2 grip = game.get("kitchen/spoon.png").centre();
    game.down(grip);
    game.slide(grip + Vec2{-30, 40});
    // After dipping 40 below the grip the spoon rises to 50 above it, and the finger stays down
    // until the filling is gone.
    game.slide(grip + Vec2{0, -50});
    waitUntilGone(game, "spoon_fill");
    game.up();
}

// The steps hold the game by reference and the case by value, so the list must not outlive the
// game.
std::vector<CookingStep> milkSteps(PlayTest& game, int flavour) {
    return {
        {"water",
         [&game] {
             carry(game, "kitchen/glass_water", {170, 380});
         }},
        {"flavour",
         [&game, flavour] {
             waitUntilPoured(game);
             pickFromMenu(game, flavour);
         }},
        {"powder", [&game] { pourPowder(game); }},
        {"cap",
         [&game] {
             // Names match by part, so this waits for milk/foil_up to go as well.
             waitUntilGone(game, "milk/foil");
             carry(game, "bottle_cap", {170, 370});
         }},
        {"shake", [&game] { shakeBottle(game); }},
        {"serve", [&game] { pressNext(game); }},
        {"feed",
         [&game] {
             carry(game, "bottle_front", {200, 400});
         }},
        {"verdict", [&game] { waitForVerdict(game); }},
    };
}

std::vector<CookingStep> smoothieSteps(PlayTest& game, int fruit) {
    return {
        {"milk",
         [&game] {
             carry(game, "kitchen/glass_milk", {160, 255});
         }},
        {"fruit",
         [&game, fruit] {
             waitUntilPoured(game);
             pickFromMenu(game, fruit);
         }},
        {"lid",
         [&game] {
             game.wait(1000ms);
             game.tap("blender_cap");
         }},
        {"mix",
         [&game] {
             game.wait(600ms);
             game.tap("button_red");
         }},
        {"serve", [&game] { pressNext(game); }},
        {"feed",
         [&game] {
             carry(game, "glass2_front", {235, 410});
         }},
        {"verdict", [&game] { waitForVerdict(game); }},
    };
}

std::vector<CookingStep> soupSteps(PlayTest& game, int vegetable) {
    return {
        {"vegetable", [&game, vegetable] { pickFromMenu(game, vegetable); }},
        {"spice",
         [&game] {
             pressNext(game);
             pickFromMenu(game, 1);
         }},
        {"stove", [&game] { game.tap("button_red"); }},
        {"stir", [&game] { stirSoup(game); }},
        {"serve", [&game] { pressNext(game); }},
        {"feed", [&game] { feedSpoonful(game); }},
        {"verdict",
         [&game] {
             // The feed step gave the first spoonful; these five make six in all.
             for (int left = 5; left > 0; --left) feedSpoonful(game);
             waitForVerdict(game);
         }},
    };
}

}  // namespace

std::string_view kitchenOf(Food food) {
    switch (food) {
        case Food::Bottle: return scene::kMilk;
        case Food::Smoothie: return scene::kSmoothie;
        case Food::Soup: return scene::kSoup;
    }
    return {};
}

void pickFromMenu(PlayTest& game, int case_) {
    // Each item shows one of its two plates.
    const auto item = [&] {
        // Cases count from 1, so case 3 reads index 2, and a number out of range makes at throw.
        // The screen is read anew on each call because the menu moves.
        return game.all("gui/submenu_icon").at(static_cast<std::size_t>(case_ - 1)).centre();
    };
    // Still means that the item moved at most half a unit in 100 ms.
    const auto waitUntilStill = [&] {
        float before = 0;
        do {
            before = item().x;
            game.wait(100ms);
        } while (std::abs(item().x - before) > 0.5F);
    };

    waitUntilStill();
    // An item at x 400 is off to the right: way is -240, and the finger goes from 280 to 40. One
    // at -60 gets the reverse, 40 to 280. The item's place is read again before the tap.
    if (item().x < 20 || item().x > 300) {
        const float way = item().x < 20 ? 240 : -240;
        game.drag({160 - way / 2, item().y}, {160 + way / 2, item().y});
        waitUntilStill();
    }
    game.tap(item());
}

std::vector<CookingStep> cookingSteps(PlayTest& game, Dish dish) {
    switch (dish.food) {
        case Food::Bottle: return milkSteps(game, dish.case_);
        case Food::Smoothie: return smoothieSteps(game, dish.case_);
        case Food::Soup: return soupSteps(game, dish.case_);
    }
    return {};
}

void cookAndFeed(PlayTest& game, Dish dish) {
    for (const CookingStep& step : cookingSteps(game, dish)) step.play();
}

}  // namespace kettle::test
