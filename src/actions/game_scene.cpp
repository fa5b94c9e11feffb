/*
 * Builds and runs the controls that the playable scenes share. `addControls` fills the handles
 * that `hide` and the back key dereference, so a scene must have called it before either runs. A
 * tap on the exit opens a popup, and only a confirmed one reaches `exitToPlayroom`; "next" goes to
 * the subclass through `onNext`. A mini-game adds the banner, hidden from its construction until
 * the scene begins to hide, and the change to its kitchen.
 */
#include "actions/game_scene.h"

#include "actions/scene_layers.h"
#include "engine/scenes/scene_manager.h"
#include "frame/frame.h"
#include "world/navigation.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr float kBarInset = 21;
constexpr float kBarDrop = 30;
constexpr Duration kKitchenFade = 200ms;

}  // namespace

GameScene::GameScene(World& world, Button::Id exit)
    : Scene(world.engine), world_(world), exitId_(exit), layers_(add<SceneLayers>(world)) {}

void GameScene::addControls(Controls controls) {
    const Screen& screen = world_.frame.screen;
    Group& parent = controls.parent != nullptr ? *controls.parent : *this;
    const auto addButton = [&](Button::Id id, Callback listener) -> Button& {
        return parent.add<Button>(world_,
                                  {.id = id, .listener = std::move(listener), .at = cornerOf(world_, id)});
    };

    // Without parameters `bar_` stays empty, and `bar()` must not be called.
    if (controls.bar) {
        bar_ = parent.add<ProgressBar>(world_, std::move(*controls.bar));
        bar_->moveTo({screen.RIGHT - kBarInset, screen.mY + kBarDrop});
        bar_->isVisible = false;
    }
    exit_ = addButton(exitId_, [this] { askToExit(); });
    next_ = addButton(Button::Id::Next, [this] { onNext(); });
    next_->isVisible = false;
    // Children added later lie in front, so the bar, added first, has to be raised over the
    // buttons.
    if (bar_ && exitId_ == Button::Id::Close) bar_->toFront();
    stars_ = parent.add<StarParticles>(world_, {.power = 30, .frequency = 1, .delay = 1500ms});
    stars_->moveTo(screen.centre());
    layers_.toFront();
}

void GameScene::show(Phase phase) {
    if (phase == Phase::Did) world_.frame.utils.logScreen(engine().scenes().current());
}

void GameScene::hide(Phase phase) {
    if (phase != Phase::Will) return;
    endTasks();
    stars_.remove();
    // A press that is still being animated must not act for a scene that has been left.
    exit_->endTasks();
    next_->endTasks();
    layers_.closePopup();
}

void GameScene::onBackButtonPressed() {
    // An open popup gets the key first, then the exit, then "next". After a kitchen's verdict the
    // exit is hidden, so the key presses "next".
    if (Popup* popup = layers_.popup()) {
        popup->onBackButtonPressed();
    } else if (exit_->isVisible) {
        exit_->simulateTap();
    } else if (next_->isVisible) {
        next_->simulateTap();
    }
}

void GameScene::askToExit() {
    layers_.new_popup<ExitPopup>({.callback = [this](bool confirmed) {
        layers_.closePopup();
        if (confirmed) exitToPlayroom();
    }});
}

void GameScene::exitToPlayroom() {
    goToPlayroom(world_);
}

void GameScene::finish() {
    layers_.new_popup<FinishPopup>({.callback = [this] {
        goToPlayroom(world_);
        remove();
    }});
}

MiniGameScene::MiniGameScene(World& world, std::string_view kitchen)
    : GameScene(world, Button::Id::Close), kitchen_(kitchen) {
    world.frame.lib_ads->hide_banner({});
}

void MiniGameScene::hide(Phase phase) {
    GameScene::hide(phase);
    if (phase == Phase::Will) world_.frame.lib_ads->show_banner({});
}

void MiniGameScene::celebrate() {
    nextButton().isVisible = true;
    nextButton().bounce();
    stars().start();
}

void MiniGameScene::onNext() {
    // The change is requested first, so that "previous" in the next call means this scene.
    engine().scenes().gotoScene(kitchen_, kKitchenFade);
    engine().scenes().removePreviousWhenHidden();
}

}  // namespace kettle
