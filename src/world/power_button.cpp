/*
 * Lays an unlit picture over a lit one and shows its state mainly by fading the upper. activate()
 * arms the button and starts the blinking, press() leaves it lit and reports, and turnOff() covers
 * the light again. active_ makes repeated calls harmless, while fired_ is not reset, so onPress
 * runs at most once.
 */
#include "world/power_button.h"

#include "engine/display/image.h"
#include "world/images.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr Vec2 kSize{38, 38};
constexpr Duration kBlinkInterval = 2000ms;
constexpr Duration kFade = 500ms;

}  // namespace

PowerButton::PowerButton(World& world, Params params)
    : Group(world.engine),
      params_(std::move(params)),
      lit_(add<Image>({.file = imagePath("gui/button_red2.png"), .size = kSize, .alpha = 0})),
      unlit_(add<Image>({.file = imagePath("gui/button_red1.png"), .size = kSize, .alpha = 0.7F})),
      effects_(world, *this, {Effect::power_button}) {
    onTouch(*this, [this](const Touch& touch) {
        if (touch.began() && active_) press();
        return true;
    });
}

void PowerButton::activate() {
    if (std::exchange(active_, true)) return;
    unlit_.cancelTweens();
    lit_.alpha = unlit_.alpha = 1;
    // Every 2 s the cover fades out within 500 ms and then returns at once.
    blink_ = every(kBlinkInterval,
                   [this] { tween(unlit_, {.alpha = 0, .time = kFade}).then([this] { unlit_.alpha = 1; }); });
}

void PowerButton::turnOff() {
    if (!std::exchange(active_, false)) return;
    stopBlinking();
    // The lit picture is hidden only when the cover is opaque again, otherwise the light would
    // vanish abruptly instead of fading.
    tween(unlit_, {.alpha = 1, .time = kFade}).then([this] { lit_.alpha = 0; });
}

void PowerButton::press() {
    stopBlinking();
    if (std::exchange(fired_, true)) return;
    unlit_.alpha = 0;
    if (params_.onPress) params_.onPress();
    effects_.playSound(Effect::power_button);
}

void PowerButton::stopBlinking() {
    blink_.cancel();
    // A fade left running would end by restoring the cover and hide the light of a pressed button.
    unlit_.cancelTweens();
}

}  // namespace kettle
