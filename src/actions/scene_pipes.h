#pragma once

#include "actions/game_scene.h"

namespace kettle {

// The milk chain's mini-game: turn the pipes until the water reaches the glass.
class ScenePipes : public MiniGameScene {
public:
    explicit ScenePipes(World& world);

    void hide(Phase phase) override;

private:
    Handle<Node> grid_;
    Handle<Node> glass_;
};

}  // namespace kettle
