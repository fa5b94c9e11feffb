#pragma once

#include <string_view>
#include <vector>

#include "support/play_test.h"

// Playing the kitchens by touch alone, on any device.
namespace kettle::test {

std::string_view kitchenOf(Food food);

// Scrolls the menu that is on show to that case, and taps it.
void pickFromMenu(PlayTest& game, int case_);

// One thing that the player does. What it sets off may still be going on when it returns; the next step waits
// for that.
struct CookingStep {
    std::string_view name;
    Callback play;
};

// From the arrival in the dish's kitchen to the verdict.
std::vector<CookingStep> cookingSteps(PlayTest& game, Dish dish);
// Plays them all. `finishChain` then leads back to the playroom.
void cookAndFeed(PlayTest& game, Dish dish);

}  // namespace kettle::test
