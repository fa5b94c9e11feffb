#pragma once

#include "actions/kitchen_scene.h"
#include "world/kitchen/blender_cap.h"
#include "world/kitchen/food_pieces.h"

namespace kettle {

class Blender;
class EmptyGlass;
class FullGlass;
class PowerButton;

// The smoothie kitchen: milk and fruit go into the blender, and what comes out is given to the baby in a
// glass.
class SceneSmoothie : public KitchenScene {
public:
    explicit SceneSmoothie(World& world);

private:
    void pourMilk();
    void blenderIsFull();
    void dropFruit(int fruit);
    void closeLid(BlenderCap::Closing phase);
    void startMixing();
    void stopMixing();
    void proceed() override;
    void glassIsEmpty();

    Handle<Blender> blender_;
    Handle<BlenderCap> lid_;
    Handle<PowerButton> power_;
    Handle<FullGlass> milk_;
    Handle<EmptyGlass> glass_;
    FoodPieces fruit_;
};

}  // namespace kettle
