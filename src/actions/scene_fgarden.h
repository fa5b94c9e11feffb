#pragma once

#include <vector>

#include "actions/game_scene.h"

namespace kettle {

class Basket;
class Windfall;

// The smoothie chain's mini-game: catch the fruit that falls from the tree. Each one lost counts against the
// score, and leaves count nothing.
class SceneFGarden : public MiniGameScene {
public:
    explicit SceneFGarden(World& world);

    void show(Phase phase) override;
    void hide(Phase phase) override;

private:
    void addCrowns();
    void createButterfly(int kind);
    void shake();
    void spawn();
    void dropLostItems();
    void onCatch(const Windfall& item);
    void win();

    Group& garden_;
    std::vector<Group*> crownGroups_;
    Handle<Basket> basket_;
    Handle<Group> butterflies_;
    std::vector<Handle<Windfall>> items_;  // falling or caught
    int score_ = 0;
    SoundEffectsPlayer effects_;
};

}  // namespace kettle
