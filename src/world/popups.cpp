/*
 * Builds two modal popups on a shared base. Touches pass through track(), which gives an item the
 * focus and feeds its handler; a toggle button turns them into a press, and close() then deafens
 * the popup, plays the press and runs the outcome. The exit popup answers through its callback.
 * The finish popup ties its button to the event that an ad has closed, which it also announces
 * itself when no ad will come, so both cases take the same path.
 */
#include "world/popups.h"

#include <fmt/core.h>

#include "engine/display/display.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/io/bus.h"
#include "frame/frame.h"
#include "frame/mathlib.h"
#include "world/baby.h"
#include "world/images.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr std::string_view kExitHook = "minigame_exit";
constexpr std::string_view kFinishHook = "minigame_finished";
constexpr std::string_view kAdClosed = "interstitialClose";
constexpr Duration kAdDelay = 1000ms;
constexpr Duration kLongestWaitForAd = 6000ms;

// A round button whose normal look fades away over its pressed look.
class ToggleButton : public Group {
public:
    static constexpr float kDiameter = 51;

    ToggleButton(Engine& engine, std::string_view prefix) : Group(engine) {
        add<Image>({.file = imagePath(prefix, 2), .size = Vec2{kDiameter, kDiameter}});
        front_ = &add<Image>({.file = imagePath(prefix, 1), .size = Vec2{kDiameter, kDiameter}});
    }

    // Answers whether the touch has pressed it.
    bool follow(const Touch& touch) {
        // Must be read before activate(), which switches mode_ off when the touch is over.
        const bool pressed = touch.over() && mode_;
        const bool inside = lengthOf(localToContent({}), touch.position) < kDiameter / 2;
        // The start of a touch counts without measuring. Later the finger must be less than 25.5
        // from the centre, so sliding off releases the button and sliding back presses it again.
        activate(touch.began() || (touch.moved() && inside));
        return pressed;
    }

private:
    void activate(bool on) {
        // Without a change of state the running fade is left alone, or each move would start it
        // anew.
        if (std::exchange(mode_, on) == on) return;
        front_->cancelTweens();
        tween(*front_, {.alpha = on ? 0.0F : 1.0F, .time = 200ms});
    }

    Node* front_;
    bool mode_ = false;
};

}  // namespace

Popup::Popup(World& world)
    : Object(world.frame),
      world_(world),
      black_(add_layer("back")->add<Rect>(
          {.size = engine().display().visibleArea().size(), .fill = kBlack, .alpha = 0.4F})),
      front_(*add_layer("front")) {
    // Tracked without a handler, so that the frame keeps touches from the dimmed screen behind it,
    // where a tap means no in the exit popup.
    track(front_.add<Image>({.file = imagePath("gui/pop_up.png"), .size = Vec2{237, 197}}));
}

void Popup::addTitle(std::string_view file, Vec2 itsSize, float itsY) {
    front_.add<Image>({.file = imagePath(file), .size = itsSize, .at = {0, itsY}});
}

Node& Popup::new_toggle_button(std::string_view prefix, Vec2 at, std::function<void(Node& button)> action) {
    auto& button = front_.add<ToggleButton>(prefix);
    button.moveTo(at);
    track(button, [&button, action = std::move(action)](const Touch& touch) {
        if (button.follow(touch)) action(button);
    });
    return button;
}

void Popup::track(Node& item, std::function<void(const Touch&)> handler) {
    onTouch(item, [this, &item, handler = std::move(handler)](const Touch& touch) {
        // Still answers true while closing, so touches do not fall through to what lies beneath.
        if (closing_) return true;
        if (touch.began()) item.takeFocus();
        if (handler && item.hasFocus()) handler(touch);
        return true;
    });
}

void Popup::close(Node& button, Callback outcome) {
    // Set before the press is played, so a second tap during it cannot start another outcome.
    closing_ = true;
    // Under a name of its own, so that a late pop-in of the button cannot cancel the outcome.
    frame().ui_effects.press(button, std::move(outcome), "press");
}

ExitPopup::ExitPopup(World& world, Params params) : Popup(world), params_(std::move(params)) {
    addTitle("gui/title_quit.png", {165, 30}, -55);
    // A tap beside the frame declines at once, with no button press to wait for. The back button
    // comes this way too.
    track(black_, [this](const Touch& touch) {
        if (touch.over()) params_.callback(false);
    });
    new_toggle_button("gui/button_close", {-45, 50},
                      [this](Node& button) { close(button, [this] { params_.callback(false); }); });
    new_toggle_button("gui/button_ok", {45, 50},
                      [this](Node& button) { close(button, [this] { confirm(); }); });
}

void ExitPopup::confirm() {
    params_.callback(true);
    frame().lib_ads->show_interstitial(kExitHook);
    frame().notifications_init_blocked = true;
}

FinishPopup::FinishPopup(World& world, Params params)
    : Popup(world),
      params_(std::move(params)),
      button_(new_toggle_button("gui/button_ok", {0, 53}, [this](Node& button) {
          frame().sounds.play_sound("button_sound");
          close(button, [this] { accept(); });
      })) {
    addTitle("gui/title_finished.png", {200, 30}, -68);
    new_icon_bubble();
    // As a reference, button_ had to be bound in the initialiser list, before the title and the
    // bubble were added over it.
    button_.toFront();
    // No handler: a tap outside is swallowed and does not close this popup.
    track(black_);

    // Must stand before the announcements below, which would otherwise find no listener and leave
    // the button without its pop-in.
    onEvent(kAdClosed, [this](const Json&) {
        engine().log().print(kAdClosed);
        show_game_over_buttons(true);
    });
    if (frame().lib_ads->check_will_show_interstitial(kFinishHook)) {
        show_game_over_buttons(false);
        after(kAdDelay, [this] { frame().lib_ads->show_interstitial(kFinishHook); });
        // If no closing event arrives, the button appears after 6 s all the same, 5 s after the ad
        // was asked for.
        fallback_ = after(kLongestWaitForAd, [this] { show_game_over_buttons(true); });
        // Without ads nobody else will say that the ad is over.
        if (!frame().nilopa_settings.adsOn()) engine().bus().announce(kAdClosed);
    } else {
        engine().bus().announce(kAdClosed);
    }
}

void FinishPopup::new_icon_bubble() {
    constexpr Vec2 kAt{0, -12};
    front_.add<Image>({.file = imagePath("desires/bubble_game.png"), .size = Vec2{78, 70}, .at = kAt});
    front_.add<Image>({.file = iconOf(world_.curr_baby->getDesire()), .size = Vec2{50, 50}, .at = kAt});
}

void FinishPopup::show_game_over_buttons(bool shown) {
    engine().log().print(fmt::format("show_game_over_buttons {}", shown));
    button_.isVisible = shown;
    if (!shown) return;
    // The event may come before the fallback, which would then make the button pop in a second
    // time.
    fallback_.cancel();
    // Shrinks the button to almost nothing, from where the bounce brings it to full size in 200
    // ms.
    button_.setScale(button_.xScale * 0.0001F);
    frame().ui_effects.bounce(button_, {.times = {100ms, 50ms, 50ms}, .scales = {1.1F, 0.95F, 1}});
}

void FinishPopup::accept() {
    // Runs before destroy(), as the callback is held by the popup.
    if (params_.callback) params_.callback();
    destroy();
    Utils& utils = frame().utils;
    if (utils.rateDialog()) frame().notifications_init_blocked = true;
    utils.showRateDialog = true;
}

}  // namespace kettle
