#pragma once

#include <optional>
#include <string_view>

#include "engine/scenes/scene.h"
#include "world/button.h"
#include "world/key_back_handler.h"
#include "world/progress_bar.h"
#include "world/star_particles.h"

namespace kettle {

class SceneLayers;

// What the mini-games and the kitchens share: the way out and its popups, "next", the bar, the stars and the
// back key. A scene builds its content in its constructor and then calls `addControls`.
class GameScene : public Scene, public BackButtonListener {
public:
    // An override calls these as well. When the scene begins to hide, the timers, tweens and listeners that
    // it has started itself end, and the stars go.
    void show(Phase phase) override;
    void hide(Phase phase) override;

    void onBackButtonPressed() override;

protected:
    struct Controls {
        std::optional<ProgressBar::Params> bar;
        Group* parent = nullptr;  // default: the scene's view
    };

    // The exit button is `Close`, at the top right, or `Playroom`, at the bottom left.
    GameScene(World& world, Button::Id exit);

    // Adds the exit button, "next" (hidden, not pulsing yet), the bar (hidden; behind the buttons in a
    // kitchen, before them in a mini-game) and the stars; then brings the overlay to the front.
    void addControls(Controls controls);

    // "next" has been pressed.
    virtual void onNext() = 0;
    // The exit popup has been confirmed. The scene is removed when it has faded out.
    virtual void exitToPlayroom();
    // Opens the finish popup, whose OK leads to the playroom and removes the scene.
    void finish();

    [[nodiscard]] SceneLayers& layers() const { return layers_; }
    [[nodiscard]] ProgressBar& bar() const { return *bar_; }
    [[nodiscard]] Button& exitButton() const { return *exit_; }
    [[nodiscard]] Button& nextButton() const { return *next_; }
    [[nodiscard]] StarParticles& stars() const { return *stars_; }

    World& world_;

private:
    void askToExit();

    Button::Id exitId_;
    SceneLayers& layers_;
    Handle<ProgressBar> bar_;
    Handle<Button> exit_;
    Handle<Button> next_;
    Handle<StarParticles> stars_;
};

// The first scene of a chain, which gathers the ingredient. The banner makes way for it, and "next" leads to
// its kitchen and removes it.
class MiniGameScene : public GameScene {
public:
    void hide(Phase phase) override;

protected:
    MiniGameScene(World& world, std::string_view kitchen);

    // The goal is reached: "next" shows and pulses, and the stars burst.
    void celebrate();
    void onNext() override;

private:
    std::string_view kitchen_;
};

}  // namespace kettle
