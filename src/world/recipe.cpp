/*
 * Builds the card as a column of step icons, with a transparent tick and cross on the same spot
 * beside each. Opening and closing fade the whole card, and keep the world's open card and the ad
 * banner in step with it. Marking a step switches the opacity of its two marks, which therefore
 * last while the card is closed.
 */
#include "world/recipe.h"

#include <array>

#include <fmt/core.h>

#include "engine/display/image.h"
#include "frame/frame.h"
#include "world/images.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr Vec2 kFirstIcon{-60, -120};  // from the screen's centre
constexpr Vec2 kStepPitch{0, 65};
constexpr Vec2 kIconToMark{110, 0};
constexpr Vec2 kMarkSize{50, 45};

// The wished case picks the icon of one step: the third for a bottle or a smoothie, the second for
// a soup. A soup of case 2 gives basket, vegetable2, spices, make_soup, feed_baby.
std::array<std::string, 5> stepsTo(Dish wish) {
    const std::string variant = std::to_string(wish.case_);
    switch (wish.food) {
        case Food::Bottle: return {"pipe", "glass_water", "powder" + variant, "bottle", "feed_baby"};
        case Food::Smoothie: return {"basket", "glass_milk", "fruit" + variant, "blender", "feed_baby"};
        case Food::Soup: return {"basket", "vegetable" + variant, "spices", "make_soup", "feed_baby"};
    }
    return {};
}

}  // namespace

Recipe::Recipe(World& world, Dish wish) : Group(world.engine), world_(world), wish_(wish) {
    alpha = 0;
    const Vec2 centre = world.frame.screen.centre();
    auto& bg =
        add<Image>({.file = imagePath("recipe/background_recipe.png"), .size = Vec2{360, 704}, .at = centre});
    // Taking every touch keeps the scene below from hearing those that land on the card.
    onTouch(bg, [](const Touch&) { return true; });

    const auto addIcon = [this](std::string_view name, Vec2 size, Vec2 at, float opacity) -> Node& {
        return add<Image>({.file = imagePath(fmt::format("recipe/icon_{}.png", name)),
                           .size = size,
                           .at = at,
                           .alpha = opacity});
    };
    // Measured from the centre, the icons stand at x = -60 and y = -120, -55, 10, 75 and 140, and
    // their marks at x = 50.
    Vec2 at = centre + kFirstIcon;
    for (const std::string& step : stepsTo(wish)) {
        addIcon(step, {60, 60}, at, 1);
        marks_.push_back({addIcon("tick", kMarkSize, at + kIconToMark, 0),
                          addIcon("cross", kMarkSize, at + kIconToMark, 0)});
        at = at + kStepPitch;
    }
}

void Recipe::show() {
    world_.recipe = *this;
    world_.frame.lib_ads->hide_banner({});
    fadeTo(1);
}

void Recipe::hide() {
    // The world lets go of the card before the fade, so for those 300 ms it can still be seen but
    // no longer counts as open.
    world_.recipe = {};
    world_.frame.lib_ads->show_banner({});
    fadeTo(0);
}

void Recipe::fadeTo(float target) {
    tween(*this, {.alpha = target, .time = 300ms, .easing = easing::outInQuad});
}

void Recipe::mark(int step, bool right) {
    if (step < 1 || step > std::ssize(marks_)) return;
    const Marks& marks = marks_[static_cast<std::size_t>(step - 1)];
    // Both are set, so that a later verdict on the same step replaces the earlier one.
    marks.tick.alpha = right ? 1 : 0;
    marks.cross.alpha = right ? 0 : 1;
}

}  // namespace kettle
