#pragma once

#include "actions/kitchen_scene.h"
#include "world/kitchen/foil_bag.h"

namespace kettle {

class Bottle;
class BottleCap;
class FullGlass;

// The milk kitchen: water and flavour powder go into the bottle, which is closed, shaken and given to the
// baby.
class SceneMilk : public KitchenScene {
public:
    explicit SceneMilk(World& world);

private:
    void pourWater();
    void bottleIsFull();
    void offerBag(int flavour);
    void pourPowder(FoilBag::Pour phase, int flavour);
    void closeBottle();
    void startShaking();
    void countShake(float motion);
    void proceed() override;
    void bottleIsEmpty();

    Handle<Bottle> bottle_;
    Handle<BottleCap> cap_;
    Handle<FullGlass> glass_;
    Handle<FoilBag> bag_;
    float shakeTotal_ = 0;
};

}  // namespace kettle
