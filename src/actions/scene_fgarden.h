#pragma once

#include <vector>

#include "actions/game_scene.h"

namespace kettle {

class FruitBasket;
class FruitTree;
class Windfall;

// The fruit garden: the player catches ten more fruits in the basket than fall beside it. The bar keeps the
// score.
class SceneFGarden : public MiniGameScene {
public:
    explicit SceneFGarden(World& world);

    void show(Phase phase) override;
    void hide(Phase phase) override;

private:
    void exitToPlayroom() override;

    void addLandscape(Group& garden) const;
    void spawn();
    void onCatch(const Windfall& item);
    void win();

    Handle<FruitBasket> basket_;
    Handle<FruitTree> tree_;
    Handle<Group> butterflies_;
    std::vector<Handle<Windfall>> items_;  // falling or caught
    Timer nextSpawn_;
    SoundEffectsPlayer effects_;
};

}  // namespace kettle
