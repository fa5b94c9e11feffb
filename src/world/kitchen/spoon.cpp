/*
 * Drags a spoon after the finger in two modes, dry and wet, each with its own limits. Touch events
 * reach touch(), which hands the moves to follow(); that picks moveDry() or moveWet() by wet_, and
 * both pass through advance(). The end of a touch sends the spoon back to its rest. A filled spoon
 * cannot enter the liquid again until the tween started by free() has ended and set empty_.
 */
#include "world/kitchen/spoon.h"

#include "engine/display/image.h"
#include "world/kitchen/parts.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr Duration kSlideTime = 600ms;
constexpr float kRightMargin = 10;  // of the wet zone, for a spoon that is in it

}  // namespace

Spoon::Spoon(World& world, Params params)
    : Group(world.engine),
      world_(world),
      params_(std::move(params)),
      effects_(world, *this, {Effect::spoon_stir, Effect::spoon_scoop}) {
    if (params_.material == Material::Wood) {
        addPicture(*this, "spoon_wood", {107, 17});
        rotation = -40;
    } else {
        addPicture(*this, "spoon", {125, 25});
    }
    moveTo(params_.rest);
    touches_ = onTouch(*this, [this](const Touch& event) {
        touch(event);
        return false;
    });
}

void Spoon::show() {
    travel_ = slideIn(world_, *this, params_.rest.x, kSlideTime);
}

void Spoon::touch(const Touch& touch) {
    if (touch.began()) {
        // A slide-in or a return that is still running would pull the spoon away from the finger.
        travel_.cancel();
        finger_ = touch.position;
        takeFocus();
    } else if (touch.over()) {
        returnToRest();
        effects_.stopSound(Effect::spoon_stir);
        releaseFocus();
    } else if (hasFocus()) {
        follow(touch.position);
    }
    if (params_.onMove) params_.onMove(touch);
}

void Spoon::follow(Vec2 finger) {
    const float oldX = x;
    if (wet_) {
        moveWet(finger - finger_);
    } else {
        moveDry(finger - finger_);
    }

    // Tested again because the move may have changed it: the event that dips the spoon already
    // reports its motion, and the one that lifts it out stops the sound.
    if (wet_) {
        const float xMotion = std::abs(x - oldX);
        if (params_.onWet) params_.onWet(xMotion);
        if (params_.material == Material::Wood && xMotion > 0)
            effects_.playSound(Effect::spoon_stir, {.duration = 1000ms});
    } else {
        toFront();
        effects_.stopSound(Effect::spoon_stir);
    }
}

void Spoon::moveDry(Vec2 way) {
    const Box bounds = contentBounds();
    const Box& limits = params_.moveLimits;
    const float oldY = y;
    // Each axis is judged alone, so a spoon that is stopped at one side can still glide along it.
    advance(way, limits.xMin <= bounds.xMin + way.x && bounds.xMax + way.x <= limits.xMax,
            limits.yMin <= bounds.yMin + way.y && bounds.yMax + way.y <= limits.yMax);

    const Box& water = params_.waterLevel;
    // The surface must be crossed downwards within this one move. With the surface at 100, going
    // from 95 to 104 counts, but going from 101 to 104 does not.
    const bool throughSurface = y > oldY && oldY <= water.yMin && water.yMin <= y;
    wet_ = empty_ && throughSurface && water.xMin <= x && x <= water.xMax;
    if (wet_) y = std::min(y, water.yMax);
}

void Spoon::moveWet(Vec2 way) {
    const Box& water = params_.waterLevel;
    // Upward motion has no limit here, since that is the way out of the liquid.
    advance(way, water.xMin <= x + way.x && x + way.x <= water.xMax - kRightMargin, y + way.y <= water.yMax);
    wet_ = y >= water.yMin;
}

// A move that is refused is made up for once it fits.
void Spoon::advance(Vec2 way, bool alongX, bool alongY) {
    const Vec2 allowed{alongX ? way.x : 0, alongY ? way.y : 0};
    moveBy(allowed);
    // Only the granted part is booked. If a step of 30 is refused and the finger then comes back
    // by 20, the next step asks for 10.
    finger_ = finger_ + allowed;
}

void Spoon::returnToRest() {
    travel_ = tween(*this, {.x = params_.rest.x, .y = params_.rest.y, .time = 200ms});
}

void Spoon::scoop(Dish dish) {
    if (!empty_) return;
    if (params_.material == Material::Plastic) showFilling(dish);
    tween(*this, {.rotation = -25, .time = 100ms}).then([this] {
        tween(*this, {.rotation = 0, .time = 100ms, .delay = 100ms});
    });
    effects_.playSound(Effect::spoon_scoop);
}

void Spoon::showFilling(Dish dish) {
    // The filling is made once and kept hidden between scoops, so a later dish does not change its
    // look.
    if (filling_ == nullptr) {
        filling_ = &addLiquid(*this, {.fill = std::string(nameOf(dish.food)) + "/spoon_fill",
                                      .case_ = dish.case_,
                                      .size = {40, 30},
                                      .at = {-40, 0},
                                      .mask = "spoon_mask",
                                      .maskOffset = {0, -1.5F},
                                      .alpha = 0});
        tween(*filling_, {.alpha = 1, .time = 100ms, .delay = 100ms});
    }
    filling_->isVisible = true;
    empty_ = false;
}

void Spoon::free() {
    if (empty_) return;
    if (emptying_) return emptying_.resume();
    emptying_ = tween(*filling_, {.scale = 0.01F, .time = 500ms}).then([this] {
        empty_ = true;
        filling_->isVisible = false;
        // Undoes the shrinking while the filling is hidden, or the next scoop would show it at a
        // hundredth of its size.
        filling_->setScale(1);
        if (!hasFocus()) returnToRest();
        if (params_.onFreed) params_.onFreed();
    });
}

void Spoon::hide(std::optional<Vec2> from) {
    // Deaf from here on, so that no touch can disturb the slide away.
    touches_.cancel();
    releaseFocus();
    moveTo(from.value_or(position()));
    slideAway(*this, kSlideTime);
}

}  // namespace kettle
