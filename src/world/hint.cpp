/*
 * Shows a note with the icon of the wished dish, opens the recipe when it is pressed, and bounces
 * after every ten idle seconds. A sensor on the stage notices touches elsewhere and restarts the
 * wait.
 */
#include "world/hint.h"

#include "engine/display/display.h"
#include "engine/display/image.h"
#include "frame/frame.h"
#include "world/damped_bounce.h"
#include "world/images.h"
#include "world/nudge.h"
#include "world/recipe.h"
#include "world/sensor.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr Duration kIdleTime = 10s;

}  // namespace

Hint::Hint(World& world, Params params)
    : Group(world.engine),
      world_(world),
      recipe_(params.recipe),
      sensor_(addSensor(world, engine().display().stage())),
      effects_(world, *this, {Effect::hint}) {
    moveTo(params.at);
    add<Image>({.file = imagePath("recipe/recipe.png"), .size = Vec2{65, 61}, .at = {0, 30}});
    add<Image>({.file = iconOf(recipe_->wish()), .size = Vec2{40, 40}, .at = {3, 33}});

    onTouch(*this, [this](const Touch& touch) {
        if (touch.began()) nudge(world_, *this, [this] { openRecipe(); });
        return false;
    });
    onTouch(*sensor_, [this](const Touch&) {
        resetTimer();
        // The sensor merely listens and leaves the touch unclaimed.
        return false;
    });
    resetTimer();
}

void Hint::resetTimer(bool stop) {
    idle_.cancel();
    // Stopping is final: later touches still call this without `stop`, and must not start the
    // timer again.
    stopped_ = stopped_ || stop;
    if (!stopped_) idle_ = every(kIdleTime, [this] { dampedBounce(*this); });
}

void Hint::openRecipe() {
    recipe_->show();
    effects_.repeatSound(Effect::hint);
}

}  // namespace kettle
