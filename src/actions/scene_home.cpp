#include "actions/scene_home.h"

#include <fmt/core.h>

#include "engine/display/display.h"
#include "engine/display/image.h"
#include "engine/display/text.h"
#include "engine/physics/physics.h"
#include "engine/scenes/scene_manager.h"
#include "frame/frame.h"
#include "services/promotion/lib_crosspromo_v3.h"
#include "services/services.h"
#include "world/navigation.h"
#include "world/scene_names.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr float kLogoLift = 30;  // into the room that a banner would take

}  // namespace

SceneHome::SceneHome(World& world, Services& services)
    : Scene(world.engine), world_(world), services_(services) {
    Frame& frame = world.frame;
    const Settings& settings = frame.nilopa_settings;
    const float middle = frame.screen.mX;
    const float bottom = frame.utils.calcYBottom(frame.screen.Y);
    frame.utils.reset_character_data();

    add<Image>({.file = "menu/bg.png", .size = Vec2{360, 704}, .at = frame.screen.centre()});
    add<Image>({.file = "menu/baby.png",
                .size = Vec2{275, 309},
                .at = {120, frame.utils.calcYBottom(419)},
                .anchor = anchor::kBottom});
    auto& logo = add<Image>({.file = "menu/logo.png", .size = Vec2{140, 97}, .at = {80, 103}});
    if (settings.showAds == false) logo.y -= kLogoLift;
    onTouch(logo, [this](const Touch&) {
        startGame();
        return true;
    });

    add<Image>({.file = "menu/crosspromotion_bg.png",
                .size = Vec2{361, 118},
                .at = {middle, bottom},
                .anchor = anchor::kBottom});
    startButton_ = &add<Image>(
        {.file = "menu/button_start.png", .size = Vec2{88, 89}, .at = {274, frame.utils.calcYBottom(325)}});
    addVersionLabel();
    auto& promotion = add<Group>();
    promotion.add<Image>(
        {.file = "menu/crosspromotion_bg_2.png", .size = Vec2{107, 37}, .at = {middle, bottom - 50}});
    if (!settings.hide_crosspromo && settings.adsOn())
        services.lib_crosspromo_v3().new_crosspromo_button(promotion);
}

void SceneHome::addVersionLabel() {
    const Settings& settings = world_.frame.nilopa_settings;
    const Vec2 corner = engine().display().visibleArea().pointAt(anchor::kBottomLeft);
    add<Text>({.text = fmt::format("{}.{:.1}", settings.app_version, settings.targetPlatform),
               .fontSize = 8,
               .at = corner + Vec2{2, 0},
               .anchor = anchor::kBottomLeft});
}

void SceneHome::show(Phase phase) {
    if (phase == Phase::Will) {
        engine().scenes().removeHidden();
        world_.resetRunState();
        engine().physics().stop();
        engine().physics().start();
        if (!world_.frame.nilopa_settings.hide_gdpr_notice) services_.load_gdpr_notice();
        return;
    }
    world_.frame.ui_effects.bounce(*startButton_, {.times = {2000ms, 150ms, 150ms, 125ms, 125ms, 100ms},
                                                   .scales_x = {1, 1.2F, 0.9F, 1.1F, 0.95F, 1},
                                                   .scales_y = {1, 0.9F, 1.2F, 0.95F, 1.1F, 1},
                                                   .loop = true});
    world_.frame.utils.logScreen(engine().scenes().current());
}

void SceneHome::startGame() {
    if (std::exchange(starting_, true)) return;
    world_.frame.sounds.buttonSound();
    world_.frame.ui_effects.press(*startButton_, [this] {
        goToPlayroom(world_);
        after(kSceneFade, [this] { starting_ = false; });
    });
}

}  // namespace kettle
