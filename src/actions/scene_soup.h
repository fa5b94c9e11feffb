#pragma once

#include <vector>

#include "actions/kitchen_scene.h"
#include "world/kitchen/food_pieces.h"

namespace kettle {

class Plate;
class Pot;
class PowerButton;
class Spoon;

// The soup kitchen: a vegetable and spices go into the pot, are stirred into soup, and fed to the baby
// spoonful by spoonful.
class SceneSoup : public KitchenScene {
public:
    explicit SceneSoup(World& world);

private:
    void addSpoons();
    void proceed() override;

    void dropVegetable(int vegetable);
    void offerSpices();
    void dropSpice(int spice);
    void lightStove();
    void stir(float motion);
    void runStage();
    [[nodiscard]] bool cooked() const;

    void serve();
    void dipSpoon();
    void carrySpoon(const Touch& touch);
    void spoonfulIsEaten();

    Handle<Node> stove_;
    Handle<PowerButton> power_;
    Handle<Pot> pot_;
    Handle<Plate> plate_;
    Handle<Spoon> woodenSpoon_;
    Handle<Spoon> plasticSpoon_;
    FoodPieces vegetable_;
    std::vector<FoodPieces> spices_;
    float stirScore_ = 0;
    std::size_t stagesDone_ = 0;
};

}  // namespace kettle
