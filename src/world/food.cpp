/*
 * Turns a dish into its icon's path: soup in case 3 becomes "desires/icon_soup3.png", which then
 * goes through `imagePath`.
 */
#include "world/food.h"

#include <fmt/core.h>

#include "world/images.h"

namespace kettle {

std::string_view nameOf(Food food) {
    switch (food) {
        case Food::Bottle: return "bottle";
        case Food::Smoothie: return "smoothie";
        case Food::Soup: return "soup";
    }
    // Reached only by a value outside the enum.
    return {};
}

std::string iconOf(Dish wish) {
    return imagePath(fmt::format("desires/icon_{}{}.png", nameOf(wish.food), wish.case_));
}

}  // namespace kettle
