/*
 * Runs the kitchen as a chain of callbacks, in which one step unlocks the next. Linking the milk
 * glass leads to pourMilk; a full blender opens the fruit menu; a fruit readies the lid; a shut
 * lid readies the power button; and the blender's mixing time fills the bar until stopMixing
 * reports the dish as ready. proceed then clears the worktop and seats the baby, and the emptied
 * glass brings the verdict.
 */
#include "actions/scene_smoothie.h"

#include "world/baby.h"
#include "world/kitchen/blender.h"
#include "world/kitchen/empty_glass.h"
#include "world/kitchen/full_glass.h"
#include "world/power_button.h"
#include "world/recipe.h"

namespace kettle {
namespace {

constexpr Duration kMixingTime = 5000ms;
constexpr Vec2 kBlenderAt{15, 130};
// The lid's hinge, at the jar's top right: shut, the lid lies centred over the jar.
constexpr Vec2 kLidAt{(Blender::kSize.x / 2) - 20, kBlenderAt.y - (Blender::kSize.y / 2) + 6};
constexpr int kFruitPieces = 25;

constexpr int kMilkStep = 2;
constexpr int kFruitStep = 3;

// The bar counts milliseconds.
constexpr int levelsOf(Duration time) {
    // One level stands for one millisecond: the 5000 ms of mixing make a bar of 5000 levels, and
    // 20 ms reported by onMix add 20.
    return static_cast<int>(time.count());
}

}  // namespace

SceneSmoothie::SceneSmoothie(World& world)
    : KitchenScene(world, {.hint = {-110, -55}, .barLevels = levelsOf(kMixingTime)}) {
    lid_ = setOut<BlenderCap>(kLidAt, {.onClose = [this](BlenderCap::Closing phase) { closeLid(phase); }});
    blender_ =
        setOut<Blender>(kBlenderAt, {.onFilled = [this] { blenderIsFull(); },
                                     .onMix = [this](Duration time) { bar().increase(levelsOf(time)); },
                                     .onTurnOff = [this] { stopMixing(); }});
    addMenu({.kind = IngredientsMenu::Kind::Fruits, .isModal = true, .onItemTap = [this](int fruit) {
                 dropFruit(fruit);
             }});
    menu().setActive(false);
    power_ = setOut<PowerButton>(kBlenderAt + Vec2{-18, 61}, {.onPress = [this] { startMixing(); }});
    milk_ = setOut<FullGlass>(
        {100, 175},
        {.content = FullGlass::Content::Milk, .link = {160, 255}, .onLinked = [this] { pourMilk(); }});
    glass_ = setOut<EmptyGlass>({-35, 165}, {.link = {235, 410},
                                             .onLinked = [this] { baby().setBehavior(Behavior::Drink); },
                                             .onReleased = [this] { glassIsEmpty(); }});
    glass_->isVisible = false;
    nextButton().bounce();
}

void SceneSmoothie::pourMilk() {
    milk_->pourWater({215, 220}, [this] {
        blender_->fillMilk(3000ms, *milk_);
        card().tickItem(kMilkStep);
    });
}

void SceneSmoothie::blenderIsFull() {
    milk_->hide();
    menu().setActive(true);
}

// A second tap swaps the fruit: the earlier batch is thrown out first, because the assignment
// below replaces the only hold on it.
void SceneSmoothie::dropFruit(int fruit) {
    fruit_.throwout();
    fruit_ = FoodPieces({.food = FoodPieces::Kind::Fruit,
                         .case_ = fruit,
                         .parent = blender_->inside(),
                         .at = {-15, dropHeight()},
                         .number = kFruitPieces});
    choose(fruit, kFruitStep);
    lid_->activate();
}

void SceneSmoothie::closeLid(BlenderCap::Closing phase) {
    // The menu closes as soon as the lid starts to move, so the fruit can't be changed under it;
    // the power button waits until the lid is shut.
    if (phase == BlenderCap::Closing::Began) {
        menu().setActive(false);
    } else {
        power_->activate();
    }
}

void SceneSmoothie::startMixing() {
    blender_->mix(fruit_, kMixingTime);
    bar().isVisible = true;
    menu().hide(Side::Right);
}

void SceneSmoothie::stopMixing() {
    dishIsReady();
    power_->turnOff();
}

// The baby is seated before the glass appears, since linking the glass makes the baby drink.
void SceneSmoothie::proceed() {
    blender_.remove();
    lid_.remove();
    power_.remove();
    seatBaby();
    glass_->isVisible = true;
    glass_->fill(chosen());
}

void SceneSmoothie::glassIsEmpty() {
    glass_->hide();
    giveVerdict();
}

}  // namespace kettle
