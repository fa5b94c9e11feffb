/*
 * Pins down how timers and tweens count time against the engine's clock, which moves in steps of a
 * sixtieth of a second. A timer or tween is made through an owner or a node, its exact moment may
 * lie between two steps, and the step that reaches that moment carries it out. The tests queue
 * work, move the clock with step and wait, and then compare the recorded order, counts and values.
 */
#include "engine/display/shapes.h"
#include "engine/time/clock.h"
#include "support/engine_test.h"

namespace kettle::test {
namespace {

using testing::ElementsAre;

class Time : public EngineTest {
protected:
    Rect& box() { return stage().add<Rect>({.size = {10, 10}}); }
};

TEST_F(Time, TimersFireInOrderOfDueTimeAndNeverInTheStepThatMadeThem) {
    std::vector<int> fired;
    Owner owner(engine());
    owner.after(12ms, [&] { fired.push_back(3); });
    owner.after(5ms, [&] {
        fired.push_back(1);
        owner.after(0ms, [&] { fired.push_back(4); });
    });
    owner.after(5ms, [&] { fired.push_back(2); });
    owner.after(1ms, [&] { fired.push_back(0); }).tagged("late");
    owner.cancelTimers("late");
    // One step of 16.7 ms passes both 5 ms timers and the 12 ms one; equal due times keep the
    // order of creation. The 0 ms timer made during a firing waits for the next step.
    step();
    EXPECT_THAT(fired, ElementsAre(1, 2, 3));
    step();
    EXPECT_THAT(fired, ElementsAre(1, 2, 3, 4));
}

TEST_F(Time, RepeatsDoNotDriftAndAPauseOrASuspendHoldsThem) {
    int endless = 0;
    int counted = 0;
    Owner owner(engine());
    const Timer timer = owner.every(30ms, [&] { ++endless; });
    owner.every(
        0ms, [&] { ++counted; }, 7);
    wait(30s);
    // 30 ms is 1.8 steps: were each repeat rounded up to two steps, 30 s would give 900 firings
    // instead of 1000.
    EXPECT_EQ(endless, 1000);
    EXPECT_EQ(counted, 7);

    timer.pause();
    wait(1s);
    timer.resume();
    const auto date = engine().clock().epochSeconds();
    engine().send(SystemEvent::Suspend);
    wait(5s);
    engine().send(SystemEvent::Resume);
    wait(300ms);
    EXPECT_EQ(endless, 1010);
    // The calendar runs on through the suspend; the last 0.3 s does not show in whole seconds.
    EXPECT_EQ(engine().clock().epochSeconds(), date + 5);
}

// A chain counts each link from the exact moment of the one before, between steps as that may be. Only the
// end is rounded, up to the first step at or after it.
TEST_F(Time, WhatAFiringOrACompletionStartsCountsFromItsMoment) {
    Rect& node = box();
    Owner owner(engine());
    const Clock& clock = engine().clock();
    std::vector<Duration> ends;  // the moment, and the step that found it
    const auto noteEnd = [&] { ends.insert(ends.end(), {clock.startTime(), clock.now()}); };

    owner.after(
        10ms, [&] { owner.tween(node, {.x = 30, .time = 30ms}).then([&] { owner.after(25ms, noteEnd); }); });
    std::function<void(int)> chain = [&](int legs) {
        if (legs == 0) return void(owner.after(20ms, noteEnd));
        owner.tween(node, {.y = static_cast<float>(legs), .time = 60ms}).then([&, legs] { chain(legs - 1); });
    };
    // Six legs of 60 ms and 20 ms more make 380 ms, found at step 23, or 383.3 ms. The other chain
    // makes 10 + 30 + 25 = 65 ms, found at step 4.
    chain(6);
    wait(1s);
    ASSERT_EQ(ends.size(), 4);
    EXPECT_NEAR(ends[0].count(), 65, 1e-6);
    EXPECT_NEAR(ends[1].count(), 4 * kStep.count(), 1e-6);
    EXPECT_NEAR(ends[2].count(), 380, 1e-6);
    EXPECT_NEAR(ends[3].count(), 23 * kStep.count(), 1e-6);
    EXPECT_EQ(node.position(), (Vec2{30, 1}));
}

TEST_F(Time, ATweenReadsItsStartWhenItsDelayEndsAndReportsItsLife) {
    Rect& node = box();
    std::vector<std::string> told;
    node.tween(node, {.x = 100, .width = 20, .time = 1s, .delay = 500ms, .delta = true})
        .onStart([&] { told.emplace_back("start"); })
        .then([&] { told.emplace_back("end"); })
        .onCancel([&] { told.emplace_back("wrongly cancelled"); });
    node.tween(node, {.alpha = 0, .time = kForever}).onCancel([&] { told.emplace_back("cancel"); });
    wait(400ms);
    node.x = 40;
    wait(600ms);
    // The delay ended at 500 ms with x at 40, so halfway through its second the tween has reached
    // 40 + 50 = 90.
    EXPECT_NEAR(node.x, 90, 0.01);
    wait(500ms);
    EXPECT_EQ(node.x, 140);
    EXPECT_EQ(node.width(), 30);
    EXPECT_EQ(node.alpha, 1);
    node.cancelTweens();
    EXPECT_THAT(told, ElementsAre("start", "end", "cancel"));
}

TEST_F(Time, OfTwoTweensOnOnePropertyTheLaterWins) {
    Rect& node = box();
    node.tween(node, {.x = 100, .y = 100, .time = 2s});
    node.tween(node, {.x = -10, .time = 100ms, .delay = 500ms});
    wait(2s);
    // The first tween carries y to its end but has lost x, though it outlasts the second by 1.4 s.
    EXPECT_EQ(node.position(), (Vec2{-10, 100}));
}

TEST_F(Time, EasingsHaveTheirKnownValues) {
    const std::vector<std::pair<Easing, float>> atAQuarter{
        {easing::linear, 0.25F},     {easing::inQuad, 0.0625F},     {easing::outQuad, 0.4375F},
        {easing::outInQuad, 0.375F}, {easing::inOutCubic, 0.0625F}, {easing::outExpo, 0.8232F},
        {easing::inBack, -0.0641F},  {easing::outBounce, 0.4727F},  {easing::outInCirc, 0.4330F},
        {easing::inOutSine, 0.1464F}};
    for (const auto& [curve, value] : atAQuarter) {
        // For example, outInQuad at 0.25 is half of outQuad at 0.5: 0.75 / 2 = 0.375.
        EXPECT_NEAR(curve(0.25F), value, 1e-4);
        EXPECT_EQ(curve(0), 0);
        EXPECT_EQ(curve(1), 1);
    }
}

}  // namespace
}  // namespace kettle::test
