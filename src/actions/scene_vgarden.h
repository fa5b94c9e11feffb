#pragma once

#include "actions/game_scene.h"

namespace kettle {

class Hose;
class Land;
class Vegetable;
struct SoilTap;

// The soup chain's mini-game: water the beds until all are ripe, then pick the vegetables as they pop up and
// leave the worms alone.
class SceneVGarden : public MiniGameScene {
public:
    explicit SceneVGarden(World& world);

    void hide(Phase phase) override;

private:
    void onFetusRipe();
    void raiseWave();
    void onBedTap(const SoilTap& tap);
    void throwIntoBasket(Vegetable& vegetable);

    Handle<Land> land_;
    Handle<Hose> hose_;
    Node* basketFront_;
    Listener harvest_;
    int activeShows_ = 0;
};

}  // namespace kettle
