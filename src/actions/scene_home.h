#pragma once

#include "engine/scenes/scene.h"

namespace kettle {

class Services;
struct World;

// The title screen, with the way into the playroom and the parents' switches. It is never removed, and each
// time it is shown the game starts afresh.
class SceneHome : public Scene {
public:
    SceneHome(World& world, Services& services);

    void show(Phase phase) override;

private:
    void addPrivacyButton(Vec2 at);
    void addToggles();
    void addVersionLabel();

    void startGame();

    World& world_;
    Services& services_;
    Node* startButton_;
    bool starting_ = false;
};

}  // namespace kettle
