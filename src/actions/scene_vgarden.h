#pragma once

#include "actions/game_scene.h"
#include "world/garden/soil.h"

namespace kettle {

class Hose;
class Land;

// The vegetable garden: the player waters twenty beds until all are ripe, and then picks the vegetables that
// pop up, sparing the worms. The bar keeps the score.
class SceneVGarden : public MiniGameScene {
public:
    explicit SceneVGarden(World& world);

    void hide(Phase phase) override;

private:
    void onFetusRipe();
    void startWave();
    void onBedTap(const Soil::Tap& tap);
    void putInBasket(Vegetable& vegetable);
    void endHarvest();

    Handle<Land> land_;
    Handle<Hose> hose_;
    Group* picked_;  // between the basket's back and its front
    Listener harvest_;
    int activeShows_ = 0;
};

}  // namespace kettle
