/*
 * Plays the three mini-games (pipes, fruit garden, vegetable garden) through simulated touches and
 * reads the outcome from what is on screen and which sounds were heard. A test picks a baby by its
 * food, which opens the matching game, then drives it by hand or through the helpers shared with
 * other tests. Time passes only inside calls such as wait and step, so their order is part of each
 * test. The parameterised suite at the end repeats two checks for all three foods: that a game can
 * be left at any step, and that it can be won on unusual screens.
 */
#include "support/mini_games.h"

#include <set>

#include "engine/display/display.h"
#include "engine/display/draw_list.h"
#include "engine/display/group.h"
#include "engine/scenes/scene_manager.h"
#include "support/play_test.h"
#include "world/garden/windfall.h"
#include "world/pipes/pipe_grid.h"

namespace kettle::test {
namespace {

class MiniGames : public PlayTest {
protected:
    void enter(Food food) {
        startInPlayroom();
        chooseBaby(food);
    }
    // Of ten, by how far the fill has risen once it stands still.
    [[nodiscard]] int barLevel() const {
        // The wait lets the fill stop moving. An empty bar has its fill centre 226 below the
        // centre of the back, and each level lifts it by 22.8, so a fill that has risen 68.4 reads
        // as 68.4 / 22.8 = 3.
        wait(400ms);
        const float risenBy = get("progress_back").centre().y + 226 - get("progress_fill").centre().y;
        return static_cast<int>(std::lround(risenBy / 22.8F));
    }
    [[nodiscard]] Vec2 basket() const { return get("basket_back").centre(); }
    [[nodiscard]] Vec2 nozzle() const { return get("gardentube").bounds.pointAt(anchor::kTop); }
    void tapRisen(std::string_view name) {
        // A target may still be underground, so this waits for one to rise and then looks it up
        // afresh, because the tap needs its position at that moment.
        waitUntil([&] { return !risen(*this, name).empty(); });
        tap(risen(*this, name).front().centre());
    }
};

TEST_F(MiniGames, EveryPipeLayoutIsOnePipeToTheFunnelAndOpensOnlyWhenJoined) {
    // One entry per layout, in the order of kPipeLayouts. A layout added there without a number
    // here makes at() throw.
    constexpr std::array kFewestTaps{16, 18, 22, 20, 24};
    start();
    engine().scenes().removeScene(scene::kHome);
    for (std::size_t i = 0; i < kPipeLayouts.size(); ++i) {
        SCOPED_TRACE(i + 1);
        // The grid's callback holds a reference to this local, so the grid has to be removed
        // before the pass ends.
        bool opened = false;
        auto& room = stage().add<Group>();
        room.add<PipeGrid>(world(), {.layout = kPipeLayouts.at(i), .onOpened = [&] { opened = true; }})
            .moveTo({160, 240});
        room.add<Image>({.file = "assets/images/pipes/funnel.png", .at = {195, 427.5F}});
        tap("pipes/wheel");
        wait(1s);
        EXPECT_FALSE(opened);

        EXPECT_EQ(joinPipes(*this), kFewestTaps.at(i));
        wait(250ms);
        EXPECT_GT(get("pipes/wheel").bounds.width(), 74) << "the wheel pulses";
        tap("pipes/wheel");
        // Read after the wheel was tapped: from then on the pipes must no longer turn, and a
        // changed angle would show that one still did.
        const float turned = get("pipes/pipe2").rotation;
        tap("pipes/pipe2");
        wait(1s);
        EXPECT_TRUE(opened);
        EXPECT_EQ(get("pipes/pipe2").rotation, turned);
        room.remove();
    }
}

TEST_F(MiniGames, JoinedPipesPulseTheWheelEveryThreeSeconds) {
    // A pulsing wheel can pass through its resting width between two beats. Only a change after at
    // least 60 steps of rest, one second, counts as a new cycle.
    constexpr int kStepsAtRestBeforeACycle = 60;
    enter(Food::Bottle);
    joinPipes(*this);
    std::vector<int> cycles;
    // Ten seconds at 60 steps each. Resting starts at the threshold so that the very first pulse
    // is counted too; cycles at steps 10, 190, 370 and 550 would give gaps of 180.
    for (int step = 0, resting = kStepsAtRestBeforeACycle; step < 60 * 10; ++step) {
        // The loop variable hides the method of the same name, hence the explicit this.
        this->step();
        if (std::abs(get("pipes/wheel").bounds.width() - PipeGrid::kCell) < 0.01F) {
            ++resting;
            continue;
        }
        if (resting >= kStepsAtRestBeforeACycle) cycles.push_back(step);
        resting = 0;
    }
    ASSERT_THAT(cycles, testing::SizeIs(testing::Ge(3)));
    for (std::size_t i = 1; i < cycles.size(); ++i) EXPECT_NEAR(cycles[i] - cycles[i - 1], 3 * 60, 1);
}

TEST_F(MiniGames, WhateverFallsIntoTheBasketsOpeningIsCaughtAndWhatFallsBesideItIsLost) {
    enter(Food::Smoothie);
    wait(200ms);
    Scene& garden = *engine().scenes().scene(scene::kFGarden);
    // Fruit already falling is cleared away, so that only the item dropped below can meet the
    // basket.
    for (const Seen& item : all("fgarden/fruit")) item.node->remove();
    garden.cancelTimers();  // the tree drops no more

    for (int kind = 1; kind <= Windfall::kLeaf; ++kind) {
        for (const float offset : {-90.0F, -36.0F, -25.0F, -11.0F, 0.0F, 18.0F, 30.0F, 40.0F}) {
            const Handle<Windfall> item = garden.add<Windfall>({.kind = kind, .screen = {0, 0, 320, 520}});
            // A leaf starts just 60 above the basket and at 0.8 of the offset, so -90 becomes -72;
            // other kinds fall from 500 above.
            item->drop(basket() +
                       Vec2{item->isLeaf() ? offset * 0.8F : offset, item->isLeaf() ? -60.0F : -500.0F});
            // A lost item is destroyed, which empties the handle, so the handle has to be tested
            // before caught() is asked. Still holding an item afterwards therefore means it was
            // caught.
            waitUntil([&] { return !item || item->caught(); }, 8s);
            EXPECT_EQ(static_cast<bool>(item), offset > -90) << "kind " << kind << " at " << offset;
            item.remove();
        }
    }
}

TEST_F(MiniGames, TheBasketFollowsTheFingerSmoothlyAndStopsAtTheEdge) {
    enter(Food::Smoothie);
    const Vec2 rest = basket();
    down(rest + Vec2{0, 20});
    float last = rest.x;
    for (int i = 1; i <= 60; ++i) {
        move(rest + Vec2{3.0F * static_cast<float>(i), 20});
        // The basket trails the finger, which moves 3 to the right each time. It may slip back by
        // 0.3 at most, and its front and back must stay together.
        ASSERT_GE(basket().x, last - 0.3F) << i;
        ASSERT_NEAR(basket().y, rest.y, 1) << i;
        ASSERT_LT((get("basket_front").centre() - basket()).length(), 0.5) << i;
        last = basket().x;
    }
    // The centre stops 51 short of either side: 320 - 51 = 269 on the right, 51 on the left.
    EXPECT_NEAR(last, 320 - 51, 1);

    move({-10, 100});
    wait(500ms);
    EXPECT_NEAR(basket().x, 51, 1) << "also after a flick beyond the edge";
    EXPECT_NEAR(basket().y, rest.y, 1);

    slide({120, 450});
    cancel();
    // The touch is cancelled while the basket may still be on its way; it must stay exactly where
    // it was at that moment.
    const Vec2 left = basket();
    wait(500ms);
    EXPECT_EQ(basket(), left);
}

TEST_F(MiniGames, ALostFruitTakesBackACaughtOneUntilTheGameIsWon) {
    enter(Food::Smoothie);
    down(basket());
    while (heard("fgarden_to_box") < 3) chaseFruit(*this);
    const int level = barLevel();
    EXPECT_GT(level, 0);
    // The finger is still down from the start of the test. At the left edge the basket misses
    // fruit, and each barLevel() call in the wait below lets another 400 ms go by.
    slide({51, 450}, 1s);
    waitUntil([&] { return barLevel() < level; });
    up();

    winFruitGarden(*this);
    const Vec2 frozen = basket();
    // Aims at the opposite half of the screen, so that a basket still following the finger would
    // clearly move: from 200 it would go to 60.
    drag(frozen, {frozen.x > 160 ? 60.0F : 260.0F, frozen.y});
    wait(10s);
    EXPECT_EQ(basket(), frozen);
    EXPECT_EQ(barLevel(), 10);
    EXPECT_EQ(heard("celebrate"), 1);
    for (const Seen& item : all("fgarden/fruit")) {
        EXPECT_LT((item.centre() - frozen).length(), 12) << "all that is left lies in the basket";
    }
}

TEST_F(MiniGames, OnlyStrokesOfTheHoseWaterAndFifteenMakeASprout) {
    enter(Food::Soup);
    const Vec2 grip = nozzle() + Vec2{0, 40};
    down(grip);
    wait(3s);
    EXPECT_TRUE(sees("drop_water"));
    move(grip - Vec2{40, 0});
    EXPECT_EQ(nozzle(), (Vec2{50, 240})) << "out of its reach";

    for (int stroke = 1; stroke <= 15; ++stroke) {
        EXPECT_FALSE(sees("offshoot")) << stroke;
        // Alternates between 1 and 0 below the grip, so even the smallest movement is a stroke. If
        // holding still had counted before, the sprout would show up early and fail the check
        // above.
        move(grip + Vec2{0, static_cast<float>(stroke % 2)});
        wait(700ms);
    }
    EXPECT_EQ(all("offshoot").size(), 1U);
    cancel();
    wait(700ms);
    EXPECT_FALSE(sees("drop_water"));
}

// The window draws only what differs from the frame before.
TEST_F(MiniGames, AVegetableGardenThatNobodyTouchesPaintsOneFrame) {
    enter(Food::Soup);
    wait(2s);
    DrawList first;
    engine().display().paint(first);
    for (int second = 0; second < 10; ++second) {
        // A whole second passes between two frames, and any animation or timer that alters the
        // drawing shows up as a difference from the first.
        wait(1s);
        DrawList now;
        engine().display().paint(now);
        ASSERT_EQ(now, first) << "after " << second + 1 << " s";
    }
}

TEST_F(MiniGames, AVegetableScoresAWormTakesItBackAndAFullBarEndsTheHarvest) {
    enter(Food::Soup);
    waterBeds(*this);
    const std::vector<Seen> crop = all("vgarden/vegetable");
    ASSERT_EQ(crop.size(), 20U);
    for (std::size_t i = 3; i < crop.size(); ++i) {
        // Slides a window of four over the crop, from items 0 to 3 up to 16 to 19. A set of four
        // names means no kind repeats within it.
        EXPECT_EQ((std::set{crop[i - 3].name, crop[i - 2].name, crop[i - 1].name, crop[i].name}.size()), 4U);
    }

    waitFor("progress_back");
    EXPECT_FALSE(sees("gardentube") || sees("drop_water"));
    wait(700ms);
    // The first worm takes the level from 1 to 0; the second shows that it does not sink below
    // zero.
    for (const auto& [name, level] :
         {std::pair{"vgarden/vegetable", 1}, {"earthworm", 0}, {"earthworm", 0}}) {
        tapRisen(name);
        EXPECT_EQ(barLevel(), level) << name;
        wait(2s);
    }
    EXPECT_EQ(heard("vgarden_vege_pull"), 1);

    harvest(*this);
    // With the bar full, another tap on each bed must neither score, celebrate again nor bring
    // anything up.
    for (const Seen& bed : all("soil_back")) tap(bed.centre());
    wait(2s);
    EXPECT_EQ(barLevel(), 10);
    EXPECT_EQ(heard("celebrate"), 1);
    EXPECT_TRUE(risen(*this, "vgarden/vegetable").empty() && risen(*this, "earthworm").empty());
}

class EachMiniGame : public MiniGames, public testing::WithParamInterface<Food> {
protected:
    // From the start of the game to each of its steps. Some leave the finger on the screen.
    std::vector<Callback> moments() {
        // Two steps apply to every food: leaving at once and leaving after the win. The rest
        // depend on the game, and each starts from a freshly entered one.
        std::vector<Callback> ways{[] {}, [this] { winMiniGame(*this, GetParam()); }};
        if (GetParam() == Food::Bottle) {
            ways.emplace_back([this] { joinPipes(*this); });
            ways.emplace_back([this] {
                joinPipes(*this);
                tap("pipes/wheel");
            });
        } else if (GetParam() == Food::Smoothie) {
            ways.emplace_back([this] {
                down(basket());
                for (int i = 0; i < 400; ++i) chaseFruit(*this);
            });
        } else {
            ways.emplace_back([this] {
                down(nozzle() + Vec2{0, 40});
                slide({100, 200}, 1s);
            });
            ways.emplace_back([this] { waterBeds(*this); });
            ways.emplace_back([this] {
                waterBeds(*this);
                wait(3s);
                tapRisen("vgarden/vegetable");
            });
        }
        return ways;
    }
};

TEST_P(EachMiniGame, CanBeLeftAtAnyStepAndLeavesNothingAlive) {
    startInPlayroom({.device = "tablet"});  // which starts the reminders, for the whole run
    goBack();
    wait(10s);
    // The baseline is taken at home after ten seconds, when passing timers have run out. Every
    // later visit must return to exactly these counts.
    const LiveCounts before = engine().liveCounts();
    for (const Callback& playUpTo : moments()) {
        enterPlayroom();
        chooseBaby(GetParam());
        playUpTo();
        // The first goBack opens a popup that OK confirms, leading to the playroom; the second
        // goes on home.
        goBack();
        press(kOk);
        EXPECT_EQ(scene(), scene::kPlayroom);
        goBack();
        wait(2s);
        EXPECT_EQ(engine().liveCounts(), before);
    }
}

TEST_P(EachMiniGame, CanBeWonOnTheTallestAndOnACoarseScreen) {
    for (const char* device : {"android", "android-old"}) {
        startInPlayroom({.device = device});
        chooseBaby(GetParam());
        winMiniGame(*this, GetParam());
    }
}

// GoogleTest needs unique names of letters, digits or underscores here, so what nameOf returns
// must fit that.
INSTANTIATE_TEST_SUITE_P(, EachMiniGame, testing::Values(Food::Bottle, Food::Smoothie, Food::Soup),
                         [](const auto& food) { return std::string(nameOf(food.param)); });

}  // namespace
}  // namespace kettle::test
