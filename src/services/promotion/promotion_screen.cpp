/*
 * Carries a full-screen promotion through its states: it opens with a fade, answers one press at a
 * time, and removes itself after fading out. Derived screens test enabled() before they act, and
 * the state changes here are what makes that test hold. The back key leads to fadeOut directly,
 * without asking for the open state.
 */
#include "services/promotion/promotion_screen.h"

#include <fmt/core.h>

#include "engine/display/display.h"
#include "engine/native/shell.h"
#include "frame/dialog_keys.h"
#include "frame/frame.h"
#include "services/promotion/buttons.h"

namespace kettle::promotion {
namespace {

constexpr float kFaintest = 0.01F;  // that still takes touches
constexpr Duration kFadeTime = 200ms;

}  // namespace

PromotionScreen::PromotionScreen(Frame& frame, Logger log)
    : Object(frame), view_(frame.engine.display().visibleArea()), log_(std::move(log)) {
    keysClaimed_ = claimBackKey(frame, *this, [this] { fadeOut(); });
    onKey([this](const Key& key) {
        log_(fmt::format("key pressed - phase: {}, keyName: {}", key.down() ? "down" : "up", key.keyName));
        return false;
    });
    // Starts just above zero, so that the screen catches touches from the beginning of the fade.
    alpha = kFaintest;
    tween(*this, {.alpha = 1, .time = kFadeTime, .easing = easing::inSine, .tag = kMainTween}).then([this] {
        state_ = State::Open;
    });
}

void PromotionScreen::swallowTouches(Node& backdrop) {
    onTouch(backdrop, [](const Touch& /*touch*/) { return true; });
    onTap(backdrop, [](const Touch& /*tap*/) { return true; });
}

void PromotionScreen::closeOnPress(Node& button, UiEffects::Bounce bounce) {
    onPress(
        button, [this] { return enabled(); },
        [this, &button, bounce = std::move(bounce)] {
            answerPressAlone(button, bounce, [this] { fadeOut(); });
        });
}

void PromotionScreen::answerPressAlone(Node& node, UiEffects::Bounce bounce, Callback action) {
    // Set before the bounce begins, so a second press during it finds the screen disabled.
    state_ = State::Answering;
    answerPress(frame(), node, std::move(bounce), [this, action = std::move(action)] {
        // The back key may have closed the screen during the bounce; going on would mark it open
        // again.
        if (state_ == State::Closing) return;
        // Must precede the action, which may be fadeOut and set the state to Closing.
        state_ = State::Open;
        action();
    });
}

void PromotionScreen::openBehindGate(std::optional<std::string> url) {
    // Holds the shell and not this screen, so the answer does not depend on the screen still being
    // there. Without a url the gate is shown but nothing opens after it.
    frame().parental_gate.show_dialog({.success_callback = [&shell = engine().shell(), url = std::move(url)] {
        if (url) shell.openUrl(*url);
    }});
}

void PromotionScreen::fadeOut() {
    state_ = State::Closing;
    cancel_transition();
    tween(*this, {.alpha = 0, .time = kFadeTime, .easing = easing::inSine, .tag = kMainTween}).thenRemove();
}

}  // namespace kettle::promotion
