/*
 * Gives orders to a baby and reads the result from the pictures on the screen, the sounds that
 * were heard and the count of presses. The baby stands at (160, 300) on the home screen, and the
 * pupil and finger positions in the tests depend on that place. The waits matter as much as the
 * orders, because faces and looks change and end with game time.
 */
#include "world/baby.h"

#include <set>

#include "support/play_test.h"

namespace kettle::test {
namespace {

// One baby in the middle of the home screen.
class OneBaby : public PlayTest {
protected:
    void SetUp() override {
        start();
        baby_ = &stage().add<Baby>(world(),
                                   {.props = {.sex = Sex::Girl}, .onPress = [this](Baby&) { ++presses_; }});
        baby_->moveTo({160, 300});
    }

    [[nodiscard]] int mouth() const {
        const std::vector<Seen> mouths = all("mouth_");
        EXPECT_EQ(mouths.size(), 1U);
        // Takes the digit in front of a four-character extension: in a name that ends in
        // mouth_4.png, the character at size - 5 is the 4. It works for one digit only.
        return mouths.at(0).name.at(mouths.at(0).name.size() - 5) - '0';
    }
    // In the head's own units.
    [[nodiscard]] Vec2 leftPupil() const { return all("pupil").at(0).node->position(); }

    Baby* baby_ = nullptr;
    int presses_ = 0;
};

TEST_F(OneBaby, TrioNeverRepeatsALookOrAFood) {
    const auto distinct = [this](auto property) {
        std::set<int> values;
        for (const auto& props : world().babies_props)
            values.insert(static_cast<int>(props.value().*property));
        // A set drops duplicates, so its size is the number of different values. A baby without
        // props makes value() throw.
        return values.size();
    };
    for (std::size_t round = 0; round < 30; ++round) {
        createUniqueBebies(world(), stage(), {});
        EXPECT_EQ(distinct(&BabyProps::sex), 2U);
        for (const auto look : {&BabyProps::body, &BabyProps::head, &BabyProps::pupils})
            EXPECT_EQ(distinct(look), 3U);
        EXPECT_EQ(distinct(&BabyProps::desiredFood), 3U);
        // Takes away baby 0, 1, 2, 0 and so on, so that the next round has to fill one gap with a
        // baby unlike the two whose props are still there.
        world().babies[round % 3]->delete_();
        world().babies_props[round % 3].reset();
    }
}

TEST_F(OneBaby, EachBehaviourHasItsFace) {
    const struct {
        Behavior behavior;
        int mouth;
        std::string lids;  // when they don't blink
    } cases[] = {
        {Behavior::Happy, 4, ""},          {Behavior::Sad, 2, ""},   {Behavior::Eat, 5, "g_eyes_closed"},
        {Behavior::LittleSad, 2, ""},      {Behavior::Drink, 4, ""}, {Behavior::Normal, 1, ""},
        {Behavior::Spit, 3, "eyes_pouty"},
    };
    for (const auto& each : cases) {
        baby_->setBehavior(each.behavior);
        wait(250ms);
        EXPECT_EQ(mouth(), each.mouth);
        EXPECT_TRUE(sees(each.lids));
        // A second match, such as a picture left over from the behaviour before, would fail here.
        EXPECT_EQ(all("babies/g_eye").size(), 1U);
    }
    // Spit is the last case. By now it was set 250 + 800 = 1050 ms ago, and the baby must have
    // turned sad without being told.
    wait(800ms);
    EXPECT_EQ(baby_->getBehavior(), Behavior::Sad);
}

TEST_F(OneBaby, GoesOnDrinkingWhenToldToLookAtTheUser) {
    baby_->setBehavior(Behavior::Drink);
    baby_->lookAtUser();
    // Drinking swaps between mouths 1 and 4, so a look at the user that ended it would break this
    // pattern.
    for (const int expected : {1, 4, 1, 4}) {
        wait(300ms);
        EXPECT_EQ(mouth(), expected);
    }
}

TEST_F(OneBaby, KeepsBlinkingAndTiltingAfterItHasWoken) {
    // The tilt is on the parent of the head's picture, not on the picture.
    const Node& head = *get("_head.png").node->parent();
    for (int round = 0; round < 5; ++round) {
        baby_->sleep(false);
        wait(1s);
        waitUntil([&] { return std::abs(head.rotation) > 0.5F; }, 60s);
        waitFor("eyes_closed", 60s);
    }
}

TEST_F(OneBaby, EyesFollowTheFingerWithinReachAndComeBack) {
    baby_->lookat({320, 480});
    wait(250ms);
    // At rest the pupil is at (-35, -1). A point to the lower right moves it by (4, 5), one to the
    // upper left by (-4, -5).
    EXPECT_EQ(leftPupil(), (Vec2{-31, 4}));
    baby_->lookat({0, 0});
    EXPECT_EQ(leftPupil(), (Vec2{-39, -6}));
    // The 800 ms are a delay: after 750 ms the eyes still look away, after 1150 ms they are back
    // at rest.
    baby_->lookAtUser(800ms);
    wait(750ms);
    EXPECT_EQ(leftPupil(), (Vec2{-39, -6}));
    wait(400ms);
    EXPECT_EQ(leftPupil(), (Vec2{-35, -1}));
}

TEST_F(OneBaby, SquintsAtItsNoseEvenWhenUntouchable) {
    tap(baby_->position());
    EXPECT_EQ(presses_, 1);
    baby_->showDesire(Side::Left);
    tap("bubble_speech");
    EXPECT_EQ(presses_, 2);

    // From here on, taps on the bubble and the baby no longer count, so presses_ stays 2. The
    // finger held on the face still draws the pupil in, by (5, 4) from its rest.
    baby_->removeTouch();
    tap("bubble_speech");
    tap(baby_->position());
    down({160, 225});
    wait(250ms);
    EXPECT_EQ(leftPupil(), (Vec2{-30, 3}));
    up();
    wait(750ms);
    EXPECT_EQ(leftPupil(), (Vec2{-35, -1}));
    EXPECT_EQ(presses_, 2);
}

TEST_F(OneBaby, StaysSilentWhenItFallsAsleepOnTheWayBackFromALook) {
    baby_->setBehavior(Behavior::Happy);
    baby_->lookAtUser();
    wait(100ms);
    // Comes while the look is still under way. Events are forgotten right after, so only what is
    // heard during sleep counts.
    baby_->sleep(true);
    forgetEvents();
    wait(20s);
    EXPECT_EQ(heard("play_smile"), 0);
}

TEST_F(OneBaby, SpatOutFoodFallsOffTheScreenBehindTheControls) {
    auto& view = stage().add<Group>();
    // Gives the food something to be placed among: it must come in at place 3, not on top of them
    // all.
    for (int i = 0; i < 6; ++i) view.add<Group>();
    baby_->spit({Food::Bottle, 2}, view);
    EXPECT_EQ(get("milk/spit_milk2.png").node->place(), 3);
    EXPECT_EQ(heard("milk_spit_out"), 1);
    wait(3700ms);
    // Since y grows downward, this asks that even the upper edge has fallen past 600.
    EXPECT_GT(get("spit_milk2").bounds.yMin, 600);
}

}  // namespace
}  // namespace kettle::test
