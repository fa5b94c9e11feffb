/*
 * Shows the title screen and starts the game from it. The constructor lays out the pictures,
 * buttons and toggles, some of them depending on the settings. The logo and the start button share
 * one listener, which leads to `startGame`; there `starting_` blocks further starts, and the
 * privacy page too, until the change of scene is over. As the screen outlives the games started
 * from it, `show` does the clearing up before each appearance, and sets the start button pulsing
 * once the screen is there.
 */
#include "actions/scene_home.h"

#include <fmt/core.h>

#include "engine/display/display.h"
#include "engine/display/image.h"
#include "engine/display/text.h"
#include "engine/physics/physics.h"
#include "engine/scenes/scene_manager.h"
#include "frame/frame.h"
#include "frame/toggle.h"
#include "frame/ui.h"
#include "services/privacy_page.h"
#include "services/promotion/lib_crosspromo_v3.h"
#include "services/services.h"
#include "world/navigation.h"
#include "world/scene_names.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr float kLogoLift = 30;  // into the room that a banner would take
constexpr float kToggleSize = 55;
constexpr Color kPrivacyOrange = Color::bytes(254, 139, 31);
constexpr Color kVersionInk = Color::bytes(122, 62, 74);

}  // namespace

SceneHome::SceneHome(World& world, Services& services)
    : Scene(world.engine), world_(world), services_(services) {
    Frame& frame = world.frame;
    const Settings& settings = frame.nilopa_settings;
    const float middle = frame.screen.mX;
    const float bottom = frame.utils.calcYBottom(frame.screen.Y);
    const auto start = [this](const Touch&) {
        startGame();
        return true;
    };
    frame.utils.reset_character_data();

    add<Image>({.file = "menu/bg.png", .size = Vec2{360, 704}, .at = frame.screen.centre()});
    add<Image>({.file = "menu/baby.png",
                .size = Vec2{275, 309},
                .at = {120, frame.utils.calcYBottom(419)},
                .anchor = anchor::kBottom});
    auto& logo = add<Image>({.file = "menu/logo.png", .size = Vec2{140, 97}, .at = {80, 103}});
    // With no banner to leave room for, the logo's y goes from 103 to 73.
    if (settings.showAds == false) logo.y -= kLogoLift;
    onTouch(logo, start);

    if (!settings.hide_privacy_button) addPrivacyButton({middle, bottom - 124});
    add<Image>({.file = "menu/crosspromotion_bg.png",
                .size = Vec2{361, 118},
                .at = {middle, bottom},
                .anchor = anchor::kBottom});
    startButton_ = &ui::newButton(*this, {.defaultSrc = "menu/button_start.png",
                                          .defaultX = 88,
                                          .defaultY = 89,
                                          .onRelease = start,
                                          .multiClick = true,
                                          .x = 274,
                                          .y = frame.utils.calcYBottom(325)});
    addToggles();
    addVersionLabel();
    auto& promotion = add<Group>();
    promotion.add<Image>(
        {.file = "menu/crosspromotion_bg_2.png", .size = Vec2{107, 37}, .at = {middle, bottom - 50}});
    // The button goes into the same group as the small background, and after it, so it is not
    // covered. It needs both ads on and cross-promotion not hidden.
    if (!settings.hide_crosspromo && settings.adsOn())
        services.lib_crosspromo_v3().new_crosspromo_button(promotion);
}

void SceneHome::addPrivacyButton(Vec2 at) {
    auto& button = add<Group>();
    button.moveTo(at);
    const auto addPart = [&](std::string_view name) -> Image& {
        return button.add<Image>(
            {.file = fmt::format("menu/privacy_policy_{}.png", name), .size = Vec2{93, 27}});
    };
    // The three pictures have the same size and place and are stacked in this order; only the
    // middle one is tinted, so the shadow and the lettering keep their own colours.
    addPart("shadow");
    addPart("bg").fill = kPrivacyOrange;
    addPart("text");

    onTouch(button, [this](const Touch& touch) {
        // Only the beginning of a touch opens the page, so one press cannot open it several times.
        // The touch counts as handled in every phase, even when nothing is opened.
        if (touch.began() && !starting_) offerPrivacyPage(world_.frame, privacyPolicyUrl(world_.frame));
        return true;
    });
}

void SceneHome::addToggles() {
    Frame& frame = world_.frame;
    const auto addToggle = [&](const char* on, const char* off, Vec2 at, bool state,
                               bool (Sounds::*apply)(bool)) {
        // The click is asked for before the setting changes, so switching the sound off is still
        // done under the old setting. `toggle.state()` is read when the press animation calls
        // back, not when the tap comes in. The toggle is captured by reference and must outlive
        // that animation.
        const auto flipped = [&frame, apply](Toggle& toggle) {
            frame.sounds.buttonSound();
            frame.ui_effects.press(toggle,
                                   [&frame, &toggle, apply] { (frame.sounds.*apply)(toggle.state()); });
        };
        add<Toggle>({.on = on,
                     .onWidth = kToggleSize,
                     .onHeight = kToggleSize,
                     .off = off,
                     .offWidth = kToggleSize,
                     .offHeight = kToggleSize,
                     .referencePoint = anchor::kCentre,
                     .state = state,
                     .callback = flipped})
            .moveTo(at);
    };
    // The music toggle stands one toggle's width to the right, at x = 30 + 55 = 85, and 8 higher.
    const Vec2 first{30, frame.utils.calcYBottom(342)};
    addToggle("menu/button_sound_11.png", "menu/button_sound_12.png", first, frame.session.sound,
              &Sounds::toggleSound);
    addToggle("menu/button_music_on.png", "menu/button_music_off.png", first + Vec2{kToggleSize, -8},
              frame.session.music, &Sounds::toggleMusic);
}

void SceneHome::addVersionLabel() {
    const Settings& settings = world_.frame.nilopa_settings;
    // Measured from the visible area and not from the layout's screen, so that the label sits in
    // the actual corner.
    const Vec2 corner = engine().display().visibleArea().pointAt(anchor::kBottomLeft);
    add<Text>({.text = fmt::format("{}.{:.1}", settings.app_version, settings.targetPlatform),
               .fontSize = 8,
               .at = corner + Vec2{2, 0},
               .anchor = anchor::kBottomLeft,
               .fill = kVersionInk});
}

void SceneHome::show(Phase phase) {
    // Done before the screen appears: scenes left over from the last game go first, then the state
    // they worked with is reset, and physics is restarted for the next game.
    if (phase == Phase::Will) {
        engine().scenes().removeHidden();
        world_.resetRunState();
        engine().physics().stop();
        engine().physics().start();
        if (!world_.frame.nilopa_settings.hide_gdpr_notice) services_.load_gdpr_notice();
        return;
    }
    // The three lists are read in parallel: 2000ms at rest, then five quick steps of 650ms in all,
    // so a round takes 2650ms. Where the width grows the height shrinks, as in 1.2 by 0.9, which
    // makes the button wobble instead of merely growing.
    world_.frame.ui_effects.bounce(*startButton_, {.times = {2000ms, 150ms, 150ms, 125ms, 125ms, 100ms},
                                                   .scales_x = {1, 1.2F, 0.9F, 1.1F, 0.95F, 1},
                                                   .scales_y = {1, 0.9F, 1.2F, 0.95F, 1.1F, 1},
                                                   .loop = true});
    world_.frame.utils.logScreen(engine().scenes().current());
}

void SceneHome::startGame() {
    // Sets the flag and tests its old value in one step: the first tap gets false and goes on, and
    // a second one during the animation or the fade returns here.
    if (std::exchange(starting_, true)) return;
    world_.frame.sounds.buttonSound();
    world_.frame.ui_effects.press(*startButton_, [this] {
        goToPlayroom(world_);
        // The flag has to be cleared because this same object is shown again later; without that
        // the game could be started only once. Waiting for the fade keeps taps on the vanishing
        // screen out.
        after(kSceneFade, [this] { starting_ = false; });
    });
}

}  // namespace kettle
