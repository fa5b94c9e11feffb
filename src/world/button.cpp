#include "world/button.h"

#include <utility>

#include <fmt/core.h>

#include "engine/display/image.h"
#include "frame/frame.h"
#include "world/damped_bounce.h"
#include "world/images.h"
#include "world/navigation.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr Duration kLookFade = 200ms;

// The normal look, which is answered, lies over the pressed one.
Node& addLooks(Group& button, Button::Id id) {
    const bool next = id == Button::Id::Next;
    const std::string prefix = fmt::format("gui/button_{}", next                      ? "next"
                                                            : id == Button::Id::Close ? "close"
                                                                                      : "home");
    const Vec2 size = next ? Vec2{50, 46} : Vec2{51, 51};
    button.add<Image>({.file = imagePath(prefix, 2), .size = size});
    return button.add<Image>({.file = imagePath(prefix, 1), .size = size});
}

}  // namespace

Button::Button(World& world, Params params)
    : Group(world.engine),
      world_(world),
      params_(std::move(params)),
      normal_(addLooks(*this, params_.id)),
      effects_(world, *this, {Effect::button}) {
    moveTo(params_.at);
    onTouch(*this, [this](const Touch& event) { return touch(event); });
}

void Button::bounce(Duration delay) {
    dampedBounce(*this, {.time = 200ms, .damping = 0.6F, .delay = delay, .then = [this] { bounce(); }});
}

bool Button::touch(const Touch& touch) {
    if (touch.began()) {
        tween(normal_, {.alpha = 0, .time = kLookFade});
        takeFocus();
        finger_ = touch.id;
        // Input stops at once when a scene begins to change, and the button is told nothing.
        watch_.cancel();
        watch_ = onFrame([this] {
            if (hasFocus()) return;
            watch_.cancel();
            finger_.reset();
            tween(normal_, {.alpha = 1, .time = kLookFade});
        });
    } else if (touch.over() || !contentBounds().contains(touch.position)) {
        watch_.cancel();
        tween(normal_, {.alpha = 1, .time = kLookFade});
        releaseFocus();
        // A finger that came down elsewhere, dragging the basket say, has not chosen the button, even when
        // an earlier one that did slid off it and lifted elsewhere.
        if (touch.over() && std::exchange(finger_, std::nullopt) == touch.id) press();
    }
    return true;
}

void Button::press() {
    // It may have been hidden while the finger was on it.
    if (!isVisible || world_.any_button_used) return;
    effects_.playSound(Effect::button);
    world_.frame.ui_effects.press(
        *this, [this, guard = world_.any_button_used.hold()] { act(); }, kMainTween);
}

void Button::act() {
    if (params_.listener) return params_.listener();
    switch (params_.id) {
        case Id::Home: return goHome(world_);
        case Id::Playroom:
        case Id::Close: return goToPlayroom(world_);
        case Id::Next: return;
    }
}

Vec2 cornerOf(const World& world, Button::Id id) {
    const Screen& screen = world.frame.screen;
    const float rise = Button::kInset + world.frame.utils.get_safe_offset(Orientation::Portrait);
    const bool right = id == Button::Id::Close || id == Button::Id::Next;
    return {right ? screen.RIGHT - Button::kInset : screen.LEFT + Button::kInset,
            id == Button::Id::Close ? screen.TOP + rise : screen.BOTTOM - rise};
}

}  // namespace kettle
