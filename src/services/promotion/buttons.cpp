#include "services/promotion/buttons.h"

#include "frame/frame.h"
#include "services/lib_remote_config.h"

namespace kettle::promotion {
namespace {

constexpr float kSpeckScale = 0.01F;
constexpr Duration kShrinkTime = 150ms;
constexpr const char* kPressBounce = "press";
constexpr const char* kShrink = "shrink";

}  // namespace

void onPress(Node& face, std::function<bool()> enabled, Callback action) {
    face.onTouch(face, [&face, enabled = std::move(enabled), action = std::move(action)](const Touch& touch) {
        if (!enabled()) return true;
        if (touch.began()) {
            face.takeFocus();
        } else if (touch.over() && face.hasFocus() && face.contentBounds().contains(touch.position)) {
            action();
        }
        return true;
    });
}

void answerPress(Frame& frame, Node& node, UiEffects::Bounce bounce, Callback callback) {
    frame.sounds.play_sound("button_sound");
    bounce.callback = std::move(callback);
    frame.ui_effects.bounce(node, std::move(bounce));
}

UiEffects::Bounce shortBounce(float xScale) {
    return {.times = {80ms, 70ms, 60ms}, .scales = {0.9F, 1.1F, 1}, .flipped = xScale};
}

PromotionButton::PromotionButton(Frame& frame) : Object(frame) {
    onEvent(kRemoteConfigEvent, [this](const Json& /*event*/) { remote_config_event(); });
}

void PromotionButton::actOnPress(Node& face, UiEffects::Bounce bounce, Callback action) {
    bounce.name = kPressBounce;
    onPress(
        face, [this] { return enabled(); },
        [this, bounce = std::move(bounce), action = std::move(action)] {
            cancelTweens();
            answerPress(frame(), *this, bounce, action);
        });
}

void PromotionButton::popIn() {
    cancelTweens();
    setScale(kSpeckScale);
    frame().ui_effects.bounce(*this, {.times = {150ms, 70ms, 60ms}, .scales = {1.1F, 0.9F, 1}});
}

void PromotionButton::shrinkAway() {
    cancelTweens();
    tween(*this, {.scale = kSpeckScale, .time = kShrinkTime, .tag = kShrink}).then([this] {
        isVisible = false;
    });
}

// Told by the tweens themselves, so a bounce that is cut short cannot leave the button deaf.
bool PromotionButton::enabled() {
    return tweens(kPressBounce).empty() && tweens(kShrink).empty();
}

}  // namespace kettle::promotion
