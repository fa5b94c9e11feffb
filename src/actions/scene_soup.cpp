/*
 * Cooks in two visits to proceed, told apart by cooked(). The first comes after a vegetable is
 * chosen and offers the spices; a spice activates the power button, lightStove brings out the
 * wooden spoon, and stir turns its motion into a score that drives the bar and the colour stages.
 * The fourth stage ends the cooking, and the next proceed serves the plate. Then dipSpoon fills
 * the plastic spoon, carrySpoon takes it to the mouth, and spoonfulIsEaten gives the verdict once
 * the plate is empty.
 */
#include "actions/scene_soup.h"

#include <array>

#include "engine/display/image.h"
#include "frame/frame.h"
#include "world/baby.h"
#include "world/hint.h"
#include "world/kitchen/parts.h"
#include "world/kitchen/plate.h"
#include "world/kitchen/pot.h"
#include "world/kitchen/spoon.h"
#include "world/power_button.h"
#include "world/recipe.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr int kStirTarget = 2500;
constexpr float kScorePerMotion = 2;
constexpr float kSteamPerMotion = 0.1F;
// The bar rises in jumps.
constexpr int kScorePerJump = 100;
constexpr int kLevelsPerJump = 10;

// The soup's colour deepens as the score passes these; the last one has only to be reached.
struct Stage {
    float threshold;
    float alpha;
};
// The thresholds must rise, because stagesDone_ walks through them in order. At 2 points per unit
// of motion, the last one takes 1250 units of stirring.
constexpr std::array<Stage, 4> kStages{{{125, 0.3F}, {1125, 0.5F}, {1875, 0.8F}, {kStirTarget, 1}}};

constexpr Vec2 kStoveTop{22, 135};
constexpr float kAbovePot = -90;
constexpr int kSpicePieces = 8;
constexpr int kSpoonfuls = 6;
// The order is left, top, right, bottom. From its rest at {70, -70} the plastic spoon gets here
// when it is lifted by 40 to 60.
constexpr Box kMouth{60, -130, 90, -110};  // where the spoon is, in the plate's coordinates
constexpr Duration kTimeToSwallow = 350ms;

constexpr int kVegetableStep = 2;
constexpr int kSpiceStep = 3;

constexpr int levelsOf(float score) {
    // The integer division has to come before the multiplication to make the jumps: 250 gives 2 *
    // 10 = 20 and 299 still gives 20, while 2500 gives the full 250.
    return static_cast<int>(score) / kScorePerJump * kLevelsPerJump;
}

}  // namespace

SceneSoup::SceneSoup(World& world)
    : KitchenScene(world, {.hint = {-110, -55}, .barLevels = levelsOf(kStirTarget)}) {
    stove_ = addPicture(worktop_, "stove", {234, 93}, fromCentre(kStoveTop));
    stove_->anchor = anchor::kTop;
    power_ = setOut<PowerButton>(kStoveTop + Vec2{-18, 61}, {.onPress = [this] { lightStove(); }});
    pot_ = worktop_.add<Pot>(world);
    pot_->moveTo(fromCentre(kStoveTop + Vec2{-19, -7}));
    plate_ = worktop_.add<Plate>({.volume = kSpoonfuls});
    plate_->moveTo(fromCentre({10, 195}));
    plate_->isVisible = false;
    // The spoons become children of the pot and the plate, so both must exist by now.
    addSpoons();
    addMenu({.kind = IngredientsMenu::Kind::Vegetables, .isModal = true, .onItemTap = [this](int vegetable) {
                 dropVegetable(vegetable);
             }});
}

void SceneSoup::addSpoons() {
    const Screen& screen = world_.frame.screen;
    const Box onScreen{screen.LEFT, screen.TOP, screen.RIGHT, screen.BOTTOM};
    woodenSpoon_ = pot_->add<Spoon>(world_, {.material = Spoon::Material::Wood,
                                             .rest = {70, kAbovePot},
                                             .waterLevel = {-10, -50, 70, -25},
                                             .moveLimits = onScreen,
                                             .onWet = [this](float motion) { stir(motion); }});
    plasticSpoon_ = plate_->add<Spoon>(world_, {.material = Spoon::Material::Plastic,
                                                .rest = {70, -70},
                                                .waterLevel = {-20, -35, 80, -35},
                                                .moveLimits = onScreen,
                                                .onWet = [this](float /*motion*/) { dipSpoon(); },
                                                .onMove = [this](const Touch& touch) { carrySpoon(touch); },
                                                .onFreed = [this] { spoonfulIsEaten(); }});
    woodenSpoon_->isVisible = false;
    plasticSpoon_->isVisible = false;
}

void SceneSoup::proceed() {
    if (cooked()) {
        serve();
    } else {
        offerSpices();
    }
}

void SceneSoup::dropVegetable(int vegetable) {
    vegetable_.throwout([this] { pot_->setIsEmpty(true); });
    vegetable_ = FoodPieces({.food = FoodPieces::Kind::Vegetable,
                             .case_ = vegetable,
                             .parent = {*pot_, Pot::kInWater},
                             .at = {0, dropHeight()}});
    choose(vegetable, kVegetableStep);
    // The button bounces on the choice that reveals it; a change of vegetable finds it visible and
    // leaves it alone.
    if (!std::exchange(nextButton().isVisible, true)) nextButton().bounce();
}

void SceneSoup::offerSpices() {
    addMenu({.kind = IngredientsMenu::Kind::Spices, .onItemTap = [this](int spice) { dropSpice(spice); }});
    menu().show(Side::Right);
}

void SceneSoup::dropSpice(int spice) {
    pot_->setIsEmpty(true);
    // Unlike the vegetable, spices pile up: a further tap adds a batch and throws none out.
    spices_.push_back(FoodPieces({.food = FoodPieces::Kind::Spice,
                                  .case_ = spice,
                                  .parent = {*pot_, Pot::kInWater + 1},
                                  .at = {0, dropHeight()},
                                  .number = kSpicePieces}));
    power_->activate();
    card().tickItem(kSpiceStep);
}

void SceneSoup::lightStove() {
    menu().setActive(false);
    menu().hide(Side::Right);
    woodenSpoon_->show();
    pot_->letOffSteam();
    bar().isVisible = true;
}

void SceneSoup::stir(float motion) {
    stirScore_ += kScorePerMotion * motion;
    pot_->insert(*woodenSpoon_, Pot::kInWater);
    pot_->makeWaterCircles();
    pot_->increaseSteamIntensity(kSteamPerMotion * motion);
    showProgress(levelsOf(stirScore_));
    // One call runs at most one stage. If a quick motion lifts the score from 100 to 1200, stage 0
    // runs now and stage 1 on the next call. The second test makes 2500 itself enough, where the
    // first needs more. Nothing may stir after the fourth stage, as at(4) throws.
    if (stirScore_ > kStages.at(stagesDone_).threshold || stirScore_ >= kStirTarget) runStage();
    hint().resetTimer();
}

void SceneSoup::runStage() {
    const bool first = stagesDone_ == 0;
    // first is kept in a variable because stagesDone_ grows in this call, which also lets cooked()
    // below turn true within the fourth stage. The later stages pass no ingredient, just a new
    // alpha.
    pot_->changeWaterColor(first ? std::optional(chosen()) : std::nullopt, kStages.at(stagesDone_++).alpha);
    if (first) {
        pot_->lowerBottom();
        const auto boilDown = [](const FoodPieces& batch) { batch.dissolve(2500ms, 0.5F); };
        boilDown(vegetable_);
        std::ranges::for_each(spices_, boilDown);
    } else if (cooked()) {
        pot_->removeBody();
        woodenSpoon_->hide(Vec2{woodenSpoon_->x, kAbovePot});
        power_->turnOff();
        dishIsReady();
    }
}

bool SceneSoup::cooked() const {
    return stagesDone_ == kStages.size();
}

void SceneSoup::serve() {
    stove_.remove();
    power_.remove();
    // The wooden spoon is a child of the pot and goes with it.
    pot_.remove();
    plate_->isVisible = true;
    plate_->pour(chosen());
    plate_->insert(*plasticSpoon_, Plate::kInSoup);
    plasticSpoon_->show();
    seatBaby();
}

void SceneSoup::dipSpoon() {
    if (plasticSpoon_->isEmpty() && plate_->getLevel() > 0) {
        plate_->insert(*plasticSpoon_, Plate::kInSoup);
        plasticSpoon_->scoop({Food::Soup, chosen()});
        // The level drops when soup is scooped, not when it is eaten, so after the last spoonful
        // spoonfulIsEaten finds 0 and ends the meal.
        plate_->reduceContent();
        plate_->makeWaterCircles();
    }
    hint().resetTimer();
}

void SceneSoup::carrySpoon(const Touch& touch) {
    Spoon& spoon = *plasticSpoon_;
    if (touch.over()) {
        spoon.pauseFree();
        baby().setBehavior(Behavior::Normal);
    }
    baby().follow(touch);
    if (touch.moved() && !spoon.isEmpty()) {
        // The spoon empties while it is in the mouth, and pauses when it leaves or the touch ends.
        if (kMouth.contains(spoon.position())) {
            baby().setBehavior(Behavior::Eat);
            spoon.free();
        } else {
            baby().setBehavior(Behavior::Normal);
            spoon.pauseFree();
        }
    }
    hint().resetTimer();
}

void SceneSoup::spoonfulIsEaten() {
    baby().setBehavior(Behavior::Normal);
    if (plate_->getLevel() > 0) return;
    giveVerdict(kTimeToSwallow);
    plasticSpoon_->hide();
}

}  // namespace kettle
