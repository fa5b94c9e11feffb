/*
 * Takes a bag from sliding in, through tearing, to pouring. `show` brings it in and sets the strip
 * blinking; a touch on the sensor ends that, and dragging starts only when the torn strip has
 * faded. Reaching the link tips the bag over and reports `Began`; later it is righted, hidden and
 * reported as `Ended`.
 */
#include "world/kitchen/foil_bag.h"

#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "frame/frame.h"
#include "world/images.h"
#include "world/kitchen/parts.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr Vec2 kSize{70, 75};
constexpr Vec2 kTolerance{60, 20};
constexpr Vec2 kPouringPoint{65, 90};  // from the screen's centre
constexpr Duration kHalfBlink = 1500ms;

}  // namespace

FoilBag::FoilBag(World& world, Params params)
    : Draggable(world, {params.link, kTolerance},
                {Effect::foilbag_open, Effect::foilbag_pour, Effect::foilbag_show}),
      params_(std::move(params)),
      strip_(add<Image>({.file = imagePath("milk/foil_up.png"), .size = kSize})) {
    add<Image>({.file = imagePath("milk/foil", params_.flavour), .size = kSize});
    auto& sensor = add<Rect>({.size = {80, 20}, .at = {0, -27.5F}, .fill = kClear});
    onTouch(sensor, [this, &sensor](const Touch& touch) {
        if (touch.began()) {
            // The sensor goes at the first touch, so the strip is torn only once.
            sensor.remove();
            tear();
        }
        return false;
    });
}

void FoilBag::show(Vec2 at) {
    y = at.y;
    slideIn(world_, *this, at.x, 500ms);
    blinkStart_ = after(1500ms, [this] { blink(); });
    effects_.playSound(Effect::foilbag_show);
}

// Each cycle takes two fades of 1500 ms and starts the next, until the strip's tweens are
// cancelled.
void FoilBag::blink() {
    tween(strip_, {.alpha = 0, .time = kHalfBlink}).then([this] {
        tween(strip_, {.alpha = 1, .time = kHalfBlink}).then([this] { blink(); });
    });
}

void FoilBag::tear() {
    // The touch may come before the first blink or in the middle of one, so both timer and tweens
    // are stopped, and alpha is restored from wherever the blink left it.
    blinkStart_.cancel();
    strip_.cancelTweens();
    strip_.alpha = 1;
    tween(strip_, {.x = -20, .y = -30, .rotation = -30, .alpha = 0, .time = 400ms, .easing = easing::outExpo})
        .then([this] { startDragging(); })
        .thenRemove();
    effects_.playSound(Effect::foilbag_open);
}

void FoilBag::onLink() {
    const Vec2 at = world_.frame.screen.centre() + kPouringPoint;
    tween(*this, {.x = at.x, .y = at.y, .rotation = -90, .time = 200ms}).then([this] {
        report(Pour::Began);
        tween(*this, {.rotation = 0, .time = 100ms, .delay = 1100ms}).then([this] {
            hide();
            report(Pour::Ended);
        });
    });
    // Tipping takes 200 ms, the wait 1100 ms and righting 100 ms, so the sound's 1500 ms slightly
    // outlast the 1400 ms movement.
    effects_.playSound(Effect::foilbag_pour, {.duration = 1500ms});
}

void FoilBag::report(Pour phase) const {
    if (params_.onLinked) params_.onLinked(phase, params_.flavour);
}

void FoilBag::hide() {
    // On its way out it can be neither caught nor poured.
    stopDragging();
    cancelTweens();
    slideAway(*this, 400ms);
}

}  // namespace kettle
