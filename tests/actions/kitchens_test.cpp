/*
 * Plays the kitchens from the outside, by touches and waits, and checks what can be seen, heard
 * and counted. The Kitchen fixture takes an order in the playroom, skips to the kitchen and plays
 * cooking steps by name. EveryKitchen repeats its tests for each food, while the others aim at the
 * rules of one kitchen or of the whole chain. Live counts taken at home are the baseline that
 * shows whether a visit left anything behind.
 */
#include <algorithm>

#include <fmt/core.h>

#include "engine/core/random.h"
#include "engine/display/node.h"
#include "support/cooking.h"
#include "support/mini_games.h"
#include "world/baby.h"
#include "world/recipe.h"

namespace kettle::test {
namespace {

using testing::Each;
using testing::Gt;
using testing::SizeIs;

constexpr std::string_view kHint = "recipe/recipe.png";

int otherCase(int case_) {
    // Case 1 becomes 2, and the last case wraps round to 1.
    return case_ % kCases + 1;
}

class Kitchen : public PlayTest {
protected:
    // From the playroom; answers the wish.
    Dish enter(Food food) {
        const Dish wish = chooseBaby(food);
        skipToKitchen(kitchenOf(food));
        return wish;
    }
    // Plays the steps from `first` to `last`, both included.
    void cook(Dish dish, std::string_view first, std::string_view last) {
        const std::vector<CookingStep> steps = cookingSteps(*this, dish);
        // One past `last`, so that it is played too. Both names must be among the dish's steps,
        // with `first` not after `last`, as the loop stops nowhere else.
        const auto end = std::ranges::find(steps, last, &CookingStep::name) + 1;
        for (auto step = std::ranges::find(steps, first, &CookingStep::name); step != end; ++step)
            step->play();
    }
    // Opens the card and reads its marks from the top: '+' for a tick, 'x' for a cross.
    std::string readCard() {
        tap(kHint);
        wait(800ms);
        std::string marks;
        // The step icons match as well, but end in neither name. Marks that are still transparent
        // are not among those found, so a fresh card reads "+" and not ten marks.
        for (const Seen& icon : all("recipe/icon_")) {
            if (icon.name.ends_with("tick.png")) marks += '+';
            if (icon.name.ends_with("cross.png")) marks += 'x';
        }
        press(kClose);
        wait(400ms);
        return marks;
    }
    // The box is in their vessel's coordinates.
    [[nodiscard]] int piecesWithin(std::string_view name, Box box) const {
        return static_cast<int>(std::ranges::count_if(
            all(name), [&](const Seen& seen) { return box.contains(seen.node->position()); }));
    }
    // From 0 to 1.
    [[nodiscard]] float barLevel() const { return (226 - get("progress_fill").node->y) / 228; }

    LiveCounts countAtHome() {
        press(kHome);
        // Counting waits until the last timer has run out, so that leftovers of the scene change
        // do not blur the comparison. Afterwards the player is back in the playroom, ready for the
        // next round.
        waitUntil([this] { return engine().liveCounts().timers == 0; });
        const LiveCounts counts = engine().liveCounts();
        enterPlayroom();
        return counts;
    }
};

class EveryKitchen : public Kitchen, public testing::WithParamInterface<Food> {};

TEST_P(EveryKitchen, ServesRightAndWrongOnPhoneAndTablet) {
    const std::pair<const char*, bool> meals[] = {
        {"android", true}, {"iphone", false}, {"ipad", true}, {"tablet", false}};
    for (std::uint64_t seed = 1; const auto& [device, right] : meals) {
        SCOPED_TRACE(device);
        startInPlayroom({.device = device, .seed = seed++});
        Dish dish = enter(GetParam());
        const Baby& baby = *world().curr_baby;
        // The first step, which lies before the kitchen, is already ticked on arrival.
        EXPECT_EQ(readCard(), "+");
        // The kitchen is played with a case that the baby did not ask for; the wish itself stays
        // as it was.
        if (!right) dish.case_ = otherCase(dish.case_);
        cookAndFeed(*this, dish);

        EXPECT_EQ(baby.isFedCorrect(), right);
        EXPECT_EQ(baby.getBehavior(), right ? Behavior::Happy : Behavior::Spit);
        EXPECT_EQ(sees("/spit_"), !right);
        EXPECT_FALSE(sees(kHome));
        // A wrong case spoils the step that depends on it, the second for soup and the third for
        // the others, and with it the feeding at the end.
        EXPECT_EQ(readCard(), right ? "+++++" : dish.food == Food::Soup ? "+x++x" : "++x+x");
        finishChain();
        EXPECT_EQ(baby.xScale, 1);
        EXPECT_TRUE(baby.isVisible);
    }
}

TEST_P(EveryKitchen, CanBeLeftAtEveryStepWithNothingLeftAlive) {
    startInPlayroom();
    const LiveCounts atHome = countAtHome();
    // This list serves for the step names alone, so any case will do; the dish that is cooked
    // below is the baby's real wish.
    for (const CookingStep& last : cookingSteps(*this, {GetParam(), 1})) {
        // From the verdict on the baby counts as fed, and the checks below for an unfed one would
        // no longer hold.
        if (last.name == "verdict") break;
        SCOPED_TRACE(last.name);
        const Dish wish = enter(GetParam());
        const Baby& baby = *world().curr_baby;
        cook(wish, cookingSteps(*this, wish).front().name, last.name);
        goBack();
        press(kOk);

        ASSERT_EQ(scene(), scene::kPlayroom);
        EXPECT_EQ(baby.isFedCorrect(), std::nullopt);
        EXPECT_EQ(baby.getBehavior(), Behavior::LittleSad);
        EXPECT_FALSE(sees("kitchen/"));
        EXPECT_EQ(countAtHome(), atHome);
    }
}

// Wild taps and drags, after each step, must neither break the kitchen nor keep the player in it.
TEST_P(EveryKitchen, SurvivesAChildThatGrabsEverything) {
    startInPlayroom();
    const LiveCounts atHome = countAtHome();
    // A fixed seed, so that a failure can be played again touch by touch.
    Random child(3);
    const std::string_view targets[] = {"submenu_icon", "kitchen/glass", "kitchen/bottle", "milk/foil",
                                        "blender_cap",  "button_red",    "kitchen/spoon",  kNext};
    for (const CookingStep& last : cookingSteps(*this, {GetParam(), 1})) {
        SCOPED_TRACE(last.name);
        const Dish wish = enter(GetParam());
        cook(wish, cookingSteps(*this, wish).front().name, last.name);
        for (int i = 0; i < 150; ++i) {
            const std::vector<Seen> seen = all(targets[child.index(std::size(targets))]);
            // Most targets exist during some steps only, so a draw may find nothing to grab.
            if (seen.empty()) continue;
            down(seen[child.index(seen.size())].centre() + Vec2{0, child.whole(-28, 10)});
            while (child.coin()) slide({child.whole(120, 260), child.whole(240, 430)}, 100ms);
            child.coin() ? up() : cancel();
            step(child.integer(0, 20));
        }
        wait(1s);
        for (int tries = 0; tries < 5 && scene() != scene::kPlayroom; ++tries) {
            // An open card comes first: while the world has a recipe, the way out is to go back,
            // even if an OK button can be seen. Several tries are allowed, as the wild play may
            // have left a card or a dialog open.
            sees(kOk) && !world().recipe ? press(kOk) : goBack();
            wait(400ms);
        }
        while (alert() != nullptr) answerAlert(2);
        ASSERT_EQ(scene(), scene::kPlayroom);
        EXPECT_EQ(countAtHome(), atHome);
    }
}

INSTANTIATE_TEST_SUITE_P(, EveryKitchen, testing::Values(Food::Bottle, Food::Smoothie, Food::Soup),
                         [](const auto& food) { return std::string(nameOf(food.param)); });

TEST_F(Kitchen, WholeChainsServeAllThreeBabiesTwice) {
    startInPlayroom();
    const LiveCounts atHome = countAtHome();
    // The foods run 1, 2, 3, 1, 2, 3. No two babies of a trio want the same food, so each baby is
    // served twice.
    for (int meal = 0; meal < 2 * kFoods; ++meal) {
        const Dish wish = chooseBaby(static_cast<Food>(meal % kFoods + 1));
        const Baby& baby = *world().curr_baby;
        // On the second round this also checks that choosing a baby again clears its earlier
        // verdict.
        ASSERT_EQ(baby.isFedCorrect(), std::nullopt);
        winMiniGame(*this, wish.food);
        press(kNext);
        ASSERT_EQ(scene(), kitchenOf(wish.food));
        cookAndFeed(*this, wish);
        finishChain();
        EXPECT_EQ(baby.isFedCorrect(), true);
    }
    EXPECT_EQ(countAtHome(), atHome);
}

TEST_F(Kitchen, MenuMakesRoomForTheBanner) {
    const auto menuHeight = [this](bool bannersDisabled) {
        startInPlayroom({.set = {{"showAds", true}, {"banners_disabled", bannersDisabled}}});
        enter(Food::Soup);
        return get("gui/submenu.png").centre().y;
    };
    // With banners the menu stands 57 units further down, y growing downwards.
    EXPECT_NEAR(menuHeight(false) - menuHeight(true), 57, 0.01);
}

TEST_F(Kitchen, DoubleTapOnNextServesOnce) {
    startInPlayroom();
    const Dish wish = enter(Food::Bottle);
    cook(wish, "water", "shake");
    tap(kNext);
    // The second press begins while the first is being carried out and ends well after it. The
    // steps that follow can be played only if it did not move the kitchen on once more.
    down(get(kNext).centre());
    wait(500ms);
    up();
    wait(500ms);
    cook(wish, "feed", "verdict");
    EXPECT_EQ(world().curr_baby->isFedCorrect(), true);
}

TEST_F(Kitchen, GlassIsHeldInsideTheDragAreaGoesBackWhenDroppedAndLinksAtTheEdgeOfItsTolerance) {
    startInPlayroom();
    enter(Food::Bottle);
    const auto glass = [this] { return get("kitchen/glass_water").node->parent()->position(); };
    const Vec2 rest = glass();

    // The finger goes down beside the glass and merely crosses it, which must not pick it up.
    drag({310, 300}, rest - Vec2{10, 0});  // a finger that only passes by
    EXPECT_EQ(glass(), rest);

    down(rest);
    // The two axes are held separately. Here x = 281 is outside the area and is dropped, while y =
    // 200 is taken; in the next move x = 280 is just inside, and y = 441 is outside.
    move({281, 200});
    EXPECT_EQ(glass(), (Vec2{rest.x, 200}));
    move({280, 441});
    EXPECT_EQ(glass(), (Vec2{280, 200}));
    // One unit short of linking: at x = 231 the glass still goes back when the touch is cancelled,
    // and at 230, further down, it leans over to pour.
    move({231, 360});
    cancel();
    wait(250ms);
    EXPECT_EQ(glass(), rest);
    EXPECT_EQ(all("glass_shadow").size(), 2U);

    down(rest);
    move({230, 360});
    wait(250ms);
    EXPECT_TRUE(sees("glass_leaned_water"));
}

TEST_F(Kitchen, MilkTakesEachThingOnlyInItsTurn) {
    startInPlayroom();
    const Dish wish = enter(Food::Bottle);
    // A flavour chosen before the water is in must bring no foil.
    pickFromMenu(*this, 1);
    EXPECT_FALSE(sees("milk/foil"));

    cook(wish, "water", "flavour");
    wait(600ms);
    for (const char* name : {"milk/foil", "bottle_cap", "bottle_front"}) {
        const Vec2 before = get(name).centre();
        // The finger grabs a little below the centre and pulls up by 75 units; a thing whose turn
        // has not come must not follow.
        down(before + Vec2{0, 15});
        slide(before + Vec2{0, -60});
        EXPECT_NEAR(get(name).centre().y, before.y, 0.01) << name;
        up();
    }

    cook(wish, "powder", "powder");
    wait(200ms);
    // So soon after the pour, a tap on the menu must leave the wished foil in place.
    tap(all("submenu_icon")[wish.case_ == 3 ? 3 : 2].centre());
    EXPECT_TRUE(sees(fmt::format("milk/foil{}", wish.case_)));
}

TEST_F(Kitchen, LastPourColoursTheMilkAndLastTapDecidesTheVerdict) {
    startInPlayroom();
    const Dish wish = enter(Food::Bottle);
    const Dish second{Food::Bottle, otherCase(wish.case_)};
    cook(wish, "water", "powder");
    wait(2s);
    pickFromMenu(*this, second.case_);
    cook(second, "powder", "powder");
    wait(2s);
    // Both counts are 50, so no particle of the first pour is left among them.
    EXPECT_THAT(all("milk/particle"), SizeIs(50));
    EXPECT_THAT(all(fmt::format("milk/particle{}", second.case_)), SizeIs(50));

    // From here on the wished flavour is chosen but not poured: the milk keeps the colour of the
    // second pour, while the verdict goes by this choice.
    pickFromMenu(*this, wish.case_);
    drag(get("bottle_cap").centre(), {170, 370});
    cook(wish, "shake", "shake");
    EXPECT_FALSE(sees("milk/foil"));
    EXPECT_TRUE(sees(fmt::format("bottle_fill{}", second.case_)));
    cook(wish, "serve", "verdict");
    EXPECT_EQ(world().curr_baby->isFedCorrect(), true);
}

TEST_F(Kitchen, PowderSlidesIntoTheBottleAndOnlyTurnsCountAsShaking) {
    constexpr Box kInBottle{-24, -43, 24, 45};
    startInPlayroom();
    Dish wish;
    for (int round = 0; round < 4; ++round) {
        // Leaving comes at the start of a round, so that after the fourth the bottle is still
        // there for the shaking below.
        if (round > 0) exitToPlayroom();
        wish = enter(Food::Bottle);
        cook(wish, "water", "cap");
        wait(3s);
        EXPECT_GE(piecesWithin("milk/particle", kInBottle), 45);
    }

    Vec2 finger = get("bottle_front").centre();
    const auto lift = [&](std::initializer_list<float> moves) {
        for (const float dy : moves) move(finger = finger + Vec2{0, dy});
        wait(250ms);
    };
    down(finger);
    // A turn scores the difference between the moves on either side of it. The first move scores
    // its own 10; the further ones upwards and the standstill add nothing.
    lift({-10, -50, 0, -50});
    EXPECT_NEAR(barLevel(), 10 / 400.0, 0.001);
    // From -50 to 60 is 110 and from 60 to -60 is 120, so 10 + 110 + 120 = 240.
    lift({60, -60});
    EXPECT_NEAR(barLevel(), 240 / 400.0, 0.001);
    // From -60 to 5 is 65, the second 5 is no turn, and from 5 to -5 is 10: 315 in all. The fill's
    // opacity follows the bar.
    lift({5, 5, -5});
    EXPECT_FALSE(sees("milk/particle"));
    EXPECT_NEAR(get(fmt::format("bottle_fill{}", wish.case_)).alpha, 315 / 400.0, 0.001);
    // From -5 to 79 is 84, which makes 399, one short of the 400 that are needed. The next turn,
    // small as it is, brings 80 more.
    lift({79});
    EXPECT_FALSE(sees(kNext));
    lift({-1, -100});
    wait(100ms);
    EXPECT_TRUE(sees(kNext));
    EXPECT_EQ(get("bottle_front").centre(), (Vec2{140, 430}));
}

TEST_F(Kitchen, BlenderWhirlsEveryPieceOfTheLastFruitInsideItsJar) {
    constexpr Box kInJar{-61, -99, 31, 16};
    startInPlayroom();
    const Dish wish = enter(Food::Smoothie);
    cook({Food::Smoothie, otherCase(wish.case_)}, "milk", "fruit");
    wait(900ms);
    pickFromMenu(*this, wish.case_);
    wait(900ms);
    tap("blender_cap");
    wait(700ms);
    EXPECT_EQ(get("blender_cap").node->parent()->rotation, 135);
    tap("blender_cap");
    // Chosen after the lid was told to shut, so this fruit must not get in; the loop below finds
    // 25 pieces, all of the wished one.
    pickFromMenu(*this, otherCase(wish.case_));
    cook(wish, "mix", "mix");
    EXPECT_NEAR(get("blender_cap").centre().x, get("blender_back").centre().x, 0.01)
        << "the lid shuts squarely on the jar";

    const std::string fruit = fmt::format("piece_fruit{}", wish.case_);
    std::vector<float> ways(25);
    for (int i = 0; i < 230; ++i) {
        const std::vector<Seen> before = all("piece_fruit");
        step();
        ASSERT_EQ(piecesWithin(fruit, kInJar), 25) << i;
        const std::vector<Seen> after = all("piece_fruit");
        ASSERT_THAT(after, SizeIs(25));
        // Adds up each piece's way from frame to frame, so that a single piece stuck in a corner
        // would show, even though all stay inside the jar.
        for (std::size_t n = 0; n < ways.size(); ++n)
            ways[n] += (after[n].centre() - before[n].centre()).length();
    }
    EXPECT_THAT(ways, Each(Gt(200)));
    EXPECT_TRUE(get("blender_fill").name.ends_with(fmt::format("fill{}.png", wish.case_)));

    // The pieces vanish first and the button follows later, so both moments are checked.
    wait(1100ms);
    EXPECT_FALSE(sees("piece_fruit"));
    EXPECT_FALSE(sees(kNext));
    wait(350ms);
    EXPECT_TRUE(sees(kNext));
    EXPECT_NEAR(barLevel(), 1, 0.001);
}

TEST_F(Kitchen, PotHoldsWhatFallsInAndSplashesOncePerBatch) {
    constexpr Box kInPot{-59, -27, 59, 10};
    startInPlayroom();
    enter(Food::Soup);
    for (const int vegetable : {1, 2}) {
        pickFromMenu(*this, vegetable);
        wait(3s);  // they sink slowly through the water, each at its own pace
        // Still 15 after the second vegetable, as a new batch takes the place of the old. The
        // vegetable's number doubles as the count of splashes so far.
        EXPECT_EQ(piecesWithin("piece_vegetable", kInPot), 15);
        EXPECT_EQ(heard(*fileOf(Effect::pot_drops)), vegetable);
    }
    press(kNext);
    // The stove must not hand out the spoon before the spices are in.
    tap("button_red");
    EXPECT_FALSE(sees("spoon_wood"));
    for (int batches = 1; batches <= 2; ++batches) {
        pickFromMenu(*this, 3);
        wait(3s);
        // Spices add up instead: 8, then 16. The sound count goes on from the two vegetable
        // batches.
        EXPECT_EQ(piecesWithin("piece_spice", kInPot), 8 * batches);
        EXPECT_EQ(heard(*fileOf(Effect::pot_drops)), 2 + batches);
    }
}

TEST_F(Kitchen, OnlyStrokesInTheWaterCookTheSoupAndItsColourDeepensInStages) {
    startInPlayroom();
    const Dish wish = enter(Food::Soup);
    cook(wish, "vegetable", "stove");
    wait(1s);
    const Vec2 grip = get("spoon_wood").centre();
    down(grip);
    slide(grip + Vec2{-110, 0});
    // Coming in from the side, below the rim, must not count as stirring; the two moves after the
    // check lift the spoon and dip it in from above.
    slide(grip + Vec2{-110, 55});  // down beside the pot
    slide(grip + Vec2{-20, 55});
    EXPECT_FALSE(sees("dish_fill"));
    move(grip + Vec2{-20, 0});
    move(grip + Vec2{-20, 55});

    // Each stroke scores 100.
    int strokes = 0;
    // The totals are cumulative, so the inner loop plays just the missing strokes: 2, then 9 more
    // to reach 11. The pairs 11 and 12, and 24 and 25, stand on either side of a change of colour.
    // The bar is full at 25.
    for (const auto& [total, alpha] :
         {std::pair{2, 0.3}, {11, 0.3}, {12, 0.5}, {19, 0.8}, {24, 0.8}, {25, 1.0}}) {
        EXPECT_FALSE(sees(kNext));
        while (strokes < total) move(grip + Vec2{++strokes % 2 == 0 ? -20.0F : -70.0F, 55});
        wait(700ms);
        EXPECT_NEAR(get(fmt::format("dish_fill{}", wish.case_)).alpha, alpha, 0.001) << total;
        EXPECT_NEAR(barLevel(), total / 25.0, 0.001);
    }
    EXPECT_TRUE(sees(kNext));
    for (const char* gone : {"pot_fill", "soup/piece_", "spoon_wood"}) EXPECT_FALSE(sees(gone)) << gone;
}

TEST_F(Kitchen, SpoonEmptiesOnlyAtTheMouthAndTheSixthSpoonfulBringsTheVerdict) {
    startInPlayroom();
    const Dish wish = enter(Food::Soup);
    const Baby& baby = *world().curr_baby;
    cook(wish, "vegetable", "serve");
    wait(700ms);
    const Vec2 grip = get("kitchen/spoon.png").centre();
    const Vec2 plate = grip + Vec2{-30, 40};
    const Vec2 mouth = grip + Vec2{0, -50};
    down(grip);
    // Two visits to the plate but one sound: a spoon that is already full does not scoop again.
    for (const Vec2 to : {plate, grip, plate, grip}) slide(to);
    EXPECT_EQ(heard(*fileOf(Effect::spoon_scoop)), 1);

    move(mouth);
    EXPECT_EQ(baby.getBehavior(), Behavior::Eat);
    // This visit to the mouth is too short to empty the spoon; the soup is still there a second
    // after leaving.
    wait(300ms);
    move(grip);
    EXPECT_EQ(baby.getBehavior(), Behavior::Normal);
    wait(1s);
    EXPECT_TRUE(sees("spoon_fill"));
    move(mouth);
    wait(250ms);
    EXPECT_FALSE(sees("spoon_fill"));

    // Starts at 2, as the first spoonful was eaten above.
    for (int spoonful = 2; spoonful <= 6; ++spoonful) {
        EXPECT_FALSE(sees(kNext));
        slide(plate);
        slide(mouth);
        waitUntil([this] { return !sees("spoon_fill"); });
    }
    EXPECT_TRUE(sees(kNext));
    // The button appears before the verdict is given, which takes up to 400 ms more.
    EXPECT_EQ(baby.isFedCorrect(), std::nullopt);
    wait(400ms);
    EXPECT_EQ(baby.isFedCorrect(), true);
}

}  // namespace
}  // namespace kettle::test
