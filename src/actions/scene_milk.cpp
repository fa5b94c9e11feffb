/*
 * Makes the milk as a chain of callbacks, in which each object, once linked to its target, starts
 * the next step. The glass fills the bottle, a full bottle unlocks the menu, a tapped flavour
 * brings a bag, and the bag's powder unlocks the cap. The closed bottle then counts shaking until
 * the dish is ready. After "next" the same bottle feeds the baby, and its release brings the
 * verdict.
 */
#include "actions/scene_milk.h"

#include "world/baby.h"
#include "world/kitchen/bottle.h"
#include "world/kitchen/bottle_cap.h"
#include "world/kitchen/full_glass.h"
#include "world/recipe.h"

namespace kettle {
namespace {

constexpr int kShakeTarget = 400;
constexpr int kMotionPerLevel = 10;
constexpr int kGrains = 50;

constexpr int kWaterStep = 2;
constexpr int kFlavourStep = 3;

}  // namespace

SceneMilk::SceneMilk(World& world)
    : KitchenScene(world, {.hint = {-110, -85}, .barLevels = kShakeTarget / kMotionPerLevel}) {
    bottle_ = setOut<Bottle>({15, 190}, {.shakeMotion = kShakeTarget,
                                         .link = {200, 400},
                                         .onLinked = [this] { baby().setBehavior(Behavior::Drink); },
                                         .onFilled = [this] { bottleIsFull(); },
                                         .onClosed = [this] { startShaking(); },
                                         .onShake = [this](float motion) { countShake(motion); },
                                         .onReleased = [this] { bottleIsEmpty(); }});
    cap_ = setOut<BottleCap>({-80, 185}, {.link = {170, 370}, .onLinked = [this] { closeBottle(); }});
    addMenu({.kind = IngredientsMenu::Kind::Flavours, .isModal = true, .onItemTap = [this](int flavour) {
                 offerBag(flavour);
             }});
    // Locked until the water is in, so that no powder can come first.
    menu().setActive(false);
    glass_ = setOut<FullGlass>(
        {100, 175},
        {.content = FullGlass::Content::Water, .link = {170, 380}, .onLinked = [this] { pourWater(); }});
    nextButton().bounce();
}

void SceneMilk::pourWater() {
    glass_->pourWater({230, 310}, [this] {
        bottle_->fillWater(3000ms, *glass_);
        // Ticked as the filling starts; the menu waits for `bottleIsFull`.
        card().tickItem(kWaterStep);
    });
}

void SceneMilk::bottleIsFull() {
    glass_->hide();
    menu().setActive(true);
}

void SceneMilk::offerBag(int flavour) {
    // There is one bag at a time: a new flavour replaces the bag on the worktop.
    bag_.remove();
    bag_ = worktop_.add<FoilBag>(
        world_, {.flavour = flavour, .link = {170, 350}, .onLinked = [this](FoilBag::Pour phase, int poured) {
                     pourPowder(phase, poured);
                 }});
    bag_->show(fromCentre({100, 20}));
    choose(flavour, kFlavourStep);
    menu().toFront();
}

void SceneMilk::pourPowder(FoilBag::Pour phase, int flavour) {
    if (phase == FoilBag::Pour::Began) {
        // Grains of an earlier flavour are thrown out, so a second bag replaces the powder and
        // does not add to it.
        bottle_->ingredient.throwout();
        bottle_->ingredient = FoodPieces({.food = FoodPieces::Kind::Flavour,
                                          .case_ = flavour,
                                          .parent = bottle_->inside(),
                                          .at = {45, -110},
                                          .number = kGrains});
    }
    // Menu and cap are both locked while the powder runs and released together at its end.
    menu().setActive(phase == FoilBag::Pour::Ended);
    cap_->activate(phase == FoilBag::Pour::Ended);
}

void SceneMilk::closeBottle() {
    // A bag that came now would have nowhere to pour.
    menu().setActive(false);
    bottle_->close(*cap_);
    if (bag_) bag_->hide();
}

void SceneMilk::startShaking() {
    menu().hide(Side::Right);
    bar().isVisible = true;
    bottle_->shake(100ms);
}

void SceneMilk::countShake(float motion) {
    shakeTotal_ += motion;
    // The cast drops the fraction and the division rounds down: a total of 57.9 gives 57 / 10,
    // level 5. At 400 the level is 40 and the bar is full.
    showProgress(static_cast<int>(shakeTotal_) / kMotionPerLevel);
    if (shakeTotal_ < kShakeTarget) return;
    dishIsReady();
    bottle_->putInPlace(fromCentre({-20, 190}));
}

void SceneMilk::proceed() {
    seatBaby();
    bottle_->prepareForFeeding();
}

void SceneMilk::bottleIsEmpty() {
    bottle_->hide();
    giveVerdict();
}

}  // namespace kettle
