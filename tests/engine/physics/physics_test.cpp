/*
 * Drives the physics world through the engine and judges it by where display nodes end up, by
 * velocities and by contact reports. A body is made from a node on the stage, simulated time is
 * moved on with wait and step, and the movement is then read back from the node. The fixture
 * starts the world before a test runs and records contacts as one string, so order and repeats
 * show in a single comparison. Tolerances leave room for the stepwise simulation.
 */
#include "engine/physics/physics.h"

#include <limits>

#include <gtest/gtest.h>

#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "engine/engine.h"
#include "support/engine_test.h"

namespace kettle {
namespace {

constexpr float kInfinite = std::numeric_limits<float>::infinity();
constexpr float kNoNumber = std::numeric_limits<float>::quiet_NaN();
constexpr BodyType kStatic = BodyType::Static;

TracedOutline outlineOf(const std::string& name, float coarseness = 3) {
    return {"assets/images/" + name + "_body.png", coarseness};
}

class PhysicsTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Bodies stay where they are until the world is started, so no test could see one fall
        // without this.
        physics().start();
    }

    [[nodiscard]] Physics& physics() const { return engine().physics(); }

    Body add(Vec2 at, Vec2 size, const BodyParams& params = {}) {
        return physics().addBody(stage().add<Rect>({.size = size, .at = at}), params);
    }

    // Writes "+id" for each contact that begins and "-id" for each that ends.
    void listenTo(const Body& body) {
        body.onCollision(stage(), [this](const Collision& collision) {
            contacts.append(collision.began() ? "+" : "-").append(collision.other.id());
        });
    }

    std::vector<Body> pour(int count, Vec2 at, const BodyParams& params) {
        std::vector<Body> pieces;
        for (int i = 0; i < count; ++i) {
            // Spreads the pieces without random numbers, so a failure repeats: i = 12 gives x = 12
            // % 11 - 5 = -4 and y = 84 % 19 - 9 = -1. As 11 and 19 share no factor, no two of the
            // first 209 pieces start at the same point.
            const Vec2 offset{static_cast<float>(i % 11 - 5), static_cast<float>(i * 7 % 19 - 9)};
            pieces.push_back(add(at + offset, Vec2{1.4F, 1.6F} * static_cast<float>(2 + i % 6), params));
        }
        return pieces;
    }

    static int countOutside(const std::vector<Body>& pieces, const Box& box) {
        return static_cast<int>(std::ranges::count_if(
            pieces, [&](const Body& piece) { return !box.contains(piece.node()->position()); }));
    }

    std::string contacts;
};

TEST_F(PhysicsTest, MeasuresInThirtyUnitsToTheMetreInTheParentsCoordinates) {
    auto& parent = stage().add<Group>();
    parent.moveTo({100, 100});
    parent.rotation = 90;
    auto& node = parent.add<Rect>({.size = {30, 60}});
    node.setScale(5);
    const Body body = physics().addBody(node);

    // The 30 by 60 node weighs as 1 by 2 metres, untouched by its scale of 5: an impulse of 4 on
    // mass 2 gives 2 m/s, or 60 units after a second. Gravity of 9.8 m/s² gives 294 units per
    // second.
    body.applyLinearImpulse({4, 0});
    wait(1s);
    EXPECT_NEAR(body.linearVelocity().y, 294, 0.1);
    EXPECT_NEAR(node.x, 60, 0.1);
    EXPECT_NEAR(node.y, 147, 3);
    EXPECT_EQ(node.rotation, 0);

    node.moveTo({500, 0});
    body.applyLinearImpulse({1, 0}, Vec2{500, -30});
    step();
    EXPECT_NEAR(node.x, 501.25, 0.1);
    EXPECT_GT(node.rotation, 0) << "a push to the right, above the centre, turns it clockwise";
}

TEST_F(PhysicsTest, ATweenedSensorMeetsAStaticSensorWhereThatIsDrawn) {
    auto& land = stage().add<Group>();
    land.add<Rect>({.size = {200, 100}, .anchor = anchor::kTopLeft});
    listenTo(physics().addBody(land, {.type = kStatic, .isSensor = true, .groupIndex = -1}));
    land.anchorChildren = true;
    // Centred here, the land covers x from 60 to 260 and y from 150 to 250, so a drop at 70 hits
    // and one at 280 misses. With its corner at this point it would cover 160 to 360, and the two
    // would change places.
    land.moveTo({160, 200});

    const auto spray = [this](float x, int group, const char* id) {
        Node& drop = *add({x, 310}, {5, 8}, {.isSensor = true, .groupIndex = group, .id = id}).node();
        drop.tween(drop, {.y = 240, .time = 300ms}).then([&drop] { drop.remove(); });
    };
    spray(70, -2, "water");
    spray(280, -2, "beside");
    spray(160, -1, "same group");
    wait(1s);
    // Equal negative group numbers keep the third drop from meeting the land, and a drop removed
    // while still touching reports no end.
    EXPECT_EQ(contacts, "+water");
}

TEST_F(PhysicsTest, AKickedBallReadsItsReboundAndCanBePutToSleep) {
    add({0, 0}, {58, 5}, {.type = kStatic});
    const Body ball = add({0, -32}, {58, 58}, {.density = 0.3F, .bounce = 0.5F, .isFixedRotation = true});
    wait(1s);
    ASSERT_FALSE(ball.isAwake());

    std::vector<float> rebounds;
    ball.onCollision(stage(), [&](const Collision& collision) {
        // When a contact begins the ball is still moving downwards; the rebound speed can be read
        // only when the contact ends.
        if (collision.began()) return;
        rebounds.push_back(ball.linearVelocity().y);
        if (rebounds.size() == 2) ball.setAwake(false);
    });
    ball.setGravityScale(4);
    ball.applyLinearImpulse({0, 45});
    wait(3s);
    ASSERT_EQ(rebounds.size(), 2U);
    // The mass is (58 / 30)² * 0.3, about 1.12, so the impulse of 45 gives about 1200 units per
    // second downwards, and a bounce of 0.5 returns roughly half.
    EXPECT_NEAR(rebounds[0], -590, 30);
    EXPECT_NEAR(rebounds[1], -280, 30);
    EXPECT_LT(ball.node()->y, -35) << "it sleeps in the air";
}

TEST_F(PhysicsTest, SleepersFeelEveryChangeOfAStaticBody) {
    const std::pair<const char*, void (*)(const Body&)> changes[] = {
        {"sensor", [](const Body& shelf) { shelf.setSensor(true); }},
        {"inactive", [](const Body& shelf) { shelf.setActive(false); }},
        {"moved", [](const Body& shelf) { shelf.node()->x += 200; }},
        {"removed", [](const Body& shelf) { shelf.node()->remove(); }}};
    for (const auto& [name, change] : changes) {
        const Body shelf = add({0, 10}, {100, 4}, {.type = kStatic});
        const Body piece = add({0, 0}, {10, 10});
        wait(2s);
        ASSERT_FALSE(piece.isAwake());
        change(shelf);
        wait(1s);
        // Free fall covers about 147 units in a second, so 100 is passed only if the sleeper was
        // woken soon after the change.
        EXPECT_GT(piece.node()->y, 100) << name;
        stage().clear();
    }

    const Body lid = add({0, 6}, {100, 10}, {.type = kStatic, .isSensor = true});
    const Body floating = add({0, 0}, {10, 10}, {.gravityScale = 0});
    wait(1s);
    ASSERT_FALSE(floating.isAwake());
    lid.setSensor(false);
    wait(1s);
    EXPECT_LT(floating.node()->y, -3.5);
}

TEST_F(PhysicsTest, AListenerMayRemoveAndAddBodiesAndStopTheWorld) {
    const Body first = add({}, {10, 10}, {.isSensor = true});
    const Body second = add({}, {10, 10}, {.isSensor = true});
    const Joint joint = physics().addTouchJoint(first, {});
    int calls = 0;
    for (const Body& body : {first, second}) {
        body.onCollision(stage(), [&](const Collision& collision) {
            ++calls;
            Node& other = *collision.other.node();
            physics().addBody(other);
            other.remove();
            // Stopping inside the callback takes the remaining bodies and joints away. It also
            // keeps the other listener of the same contact from being called, hence the single
            // call expected below.
            physics().stop();
        });
    }
    wait(100ms);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(first || second || joint);
    EXPECT_EQ(engine().liveCounts().bodies, 0);

    // Handles to bodies and joints that are gone can still be called; a joint asked for between
    // such bodies comes back empty.
    first.applyLinearImpulse({1, 1});
    joint.setTarget({});
    EXPECT_FALSE(physics().addPivotJoint(first, second, {}));
    const Body later = add({}, {10, 10});
    wait(100ms);
    EXPECT_EQ(later.node()->y, 0);
    physics().start();
    wait(100ms);
    EXPECT_GT(later.node()->y, 0);
}

TEST_F(PhysicsTest, AnOutlineOfManyPiecesIsMetOnce) {
    const Body basket =
        add({}, {102, 57}, {.type = kStatic, .shape = outlineOf("fgarden/basket"), .bounce = 0});
    listenTo(basket);
    const Body ghost = add({-80, 22}, {4, 4}, {.isSensor = true, .gravityScale = 0, .id = "ghost"});
    ghost.setLinearVelocity({300, 0});
    wait(1s);
    // The ghost crosses from -80 to 220, right through the traced outline, yet the basket as a
    // whole reports one beginning and one end.
    EXPECT_EQ(contacts, "+ghost-ghost");

    const Body fruit = add({-25, -20}, {}, {.shape = CircleShape{10}, .bounce = 0, .id = "fruit"});
    fruit.setLinearDamping(2);
    wait(5s);
    EXPECT_NEAR(fruit.node()->x, 0, 2) << "it rolls to the middle";
    EXPECT_NEAR(fruit.node()->y, 2, 2);

    contacts.clear();
    basket.setType(BodyType::Dynamic);
    basket.setGravityScale(0);
    // One step as a dynamic body, without gravity so that it stays put, must not end and renew the
    // contact with the fruit lying in it.
    step();
    basket.setType(kStatic);
    wait(1s);
    EXPECT_EQ(contacts, "");
}

TEST_F(PhysicsTest, ADraggedBasketGlidesWithAllThatIsJoinedToIt) {
    add({0, 33.5F}, {400, 10}, {.type = kStatic, .friction = 1, .bounce = 0});
    const Body basket = add({}, {102, 57},
                            {.shape = outlineOf("fgarden/basket"),
                             .density = 10,
                             .friction = 0,
                             .bounce = 0,
                             .isFixedRotation = true});
    const BodyParams rider{.isSensor = true, .isFixedRotation = true};
    const Body front = add({}, {102, 57}, rider);
    const Body load = add({}, {30, 30}, rider);
    physics().addPivotJoint(basket, front, {});
    physics().addDistanceJoint(basket, load, {}, {}, 0.01F);
    basket.setType(kStatic);
    wait(1s);

    basket.setType(BodyType::Dynamic);
    // The finger holds the middle of the top edge, and its target at y = 10 lies 38.5 below that,
    // so the basket is pressed on the floor while it is pulled along.
    const Joint finger = physics().addTouchJoint(basket, {0, -28.5F});
    const Node& node = *basket.node();
    for (int i = 1; i <= 90; ++i) {
        const float before = node.x;
        finger.setTarget({std::min(static_cast<float>(i) * 4, 120.0F), 10});
        step();
        // The target moves 4 units a step and reaches 120 at step 30. Until then the basket has to
        // advance in each step; afterwards it may swing back by less than half a unit.
        ASSERT_GT(node.x - before, i <= 30 ? 0 : -0.5) << i;
        ASSERT_NEAR(node.y, 0.5, 1) << i;
        ASSERT_LT((front.node()->position() - node.position()).length(), 0.5) << i;
        ASSERT_LT((load.node()->position() - node.position()).length(), 0.5) << i;
    }
    EXPECT_NEAR(node.x, 120, 0.5);
}

TEST_F(PhysicsTest, ADistanceJointIsARod) {
    const Body hook = add({}, {2, 2}, {.type = kStatic});
    const Body weight = add({60, 0}, {10, 10});
    const Joint rod = physics().addDistanceJoint(hook, weight, {}, {60, 0}, 60);
    wait(800ms);
    EXPECT_GT(weight.node()->y, 50);
    EXPECT_NEAR(weight.node()->position().length(), 60, 0.5);
    hook.remove();
    EXPECT_FALSE(rod);
}

TEST_F(PhysicsTest, TheBottleHoldsItsPowderWhenShaken) {
    add({}, {60, 100}, {.type = kStatic, .shape = outlineOf("kitchen/bottle"), .bounce = 0});
    const auto grains = pour(50, {0, -50}, {.shape = CircleShape{1.5F}, .friction = 0, .bounce = 0});
    wait(2s);
    EXPECT_EQ(countOutside(grains, {-24, 20, 24, 44}), 0);

    add({0, -42}, {60.8F, 3}, {.type = kStatic, .bounce = 0});
    for (const float pull : {-9.0F, 9.0F, -9.0F, 9.0F}) {
        for (const Body& grain : grains) {
            // The grains may have gone to sleep while settling, so they are woken before the pull
            // changes; a negative one drives them up against the lid.
            grain.setAwake(true);
            grain.setGravityScale(pull);
        }
        wait(500ms);
    }
    EXPECT_EQ(countOutside(grains, {-24, -42, 24, 44}), 0);
}

TEST_F(PhysicsTest, TheBlenderHoldsItsFruitUnderKicksOfAnyStrength) {
    add({}, {104, 136}, {.type = kStatic, .shape = outlineOf("kitchen/blender", 2), .bounce = 5});
    add({0, -57.5F}, {112, 10}, {.type = kStatic, .bounce = 5});
    const auto pieces = pour(25, {0, 30}, {.friction = 0, .bounce = 0});
    float kick = 0.1F;
    for (int round = 0; round < 2; ++round) {
        wait(200ms);
        // The kick triples from piece to piece and over both rounds: 50 kicks end near 7e22, still
        // finite as a float.
        for (const Body& piece : pieces) piece.applyLinearImpulse({kick *= 3, 1});
    }
    wait(5s);
    EXPECT_EQ(countOutside(pieces, Box::around({}, {104, 136})), 0);
}

TEST_F(PhysicsTest, NoNumberAbortsTheWorldOrLosesABody) {
    for (const float bad : {0.0F, -1.0F, 1e-30F, 0.3F, 1e30F, kInfinite, -kInfinite, kNoNumber}) {
        SCOPED_TRACE(bad);
        const Vec2 both{bad, bad};
        const Body floor = add({0, 20}, {100, 10}, {.type = kStatic, .bounce = bad});
        const std::vector<Body> bodies = {
            add(both, both), add({}, {bad, 10}, {.shape = outlineOf("kitchen/bottle", bad)}),
            add({}, {10, 10},
                {.shape = CircleShape{bad}, .density = bad, .friction = bad, .gravityScale = bad}),
            physics().addBody(stage().add<Group>())};
        physics().addTouchJoint(floor, both).setTarget(both);
        physics().addTouchJoint(bodies[0], both).setTarget(-both);
        physics().addDistanceJoint(bodies[1], bodies[2], {}, both, bad);
        EXPECT_FALSE(physics().addPivotJoint(floor, floor, both));
        for (const Body& body : bodies) {
            body.node()->rotation = bad;
            body.setLinearDamping(bad);
            body.setAngularVelocity(bad);
            body.setLinearVelocity(both);
            body.applyLinearImpulse(both, both);
        }
        wait(500ms);
        // One coordinate that is infinite or not a number makes the length so too, which checks
        // both at once.
        for (const Body& body : bodies) EXPECT_TRUE(std::isfinite(body.node()->position().length()));
        stage().clear();
    }
}

TEST_F(PhysicsTest, AMissingOutlineIsReportedAndBecomesTheRectangle) {
    add({0, 20}, {100, 10}, {.type = kStatic, .shape = outlineOf("missing")});
    expectError("missing_body.png");
    const Body piece = add({}, {10, 10});
    wait(2s);
    // The rectangle's top is at 20 - 5 = 15, and the piece rests half its height above that, at
    // 10.
    EXPECT_NEAR(piece.node()->y, 10, 1);
}

}  // namespace
}  // namespace kettle
