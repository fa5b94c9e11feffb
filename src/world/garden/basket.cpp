/*
 * Builds a basket from a back with the solid outline, a front and a load that are jointed to it,
 * and an unseen floor with two walls. A touch makes the body dynamic and pulls it by a joint;
 * letting go makes it static again. Collisions with a windfall go through `meet`, which tests the
 * distance with `holds` and hands what is caught to `take`. From then on the item is a child of
 * the load and travels with it.
 */
#include "world/garden/basket.h"

#include "engine/display/shapes.h"
#include "engine/physics/physics.h"
#include "frame/frame.h"
#include "world/garden/windfall.h"
#include "world/images.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr Vec2 kSize{102, 57};
constexpr float kGroundThickness = 10;
constexpr float kWallHeight = 50;
// How far from the basket's middle something is caught: as it first touches, and when it has touched.
constexpr float kMiddle = 10;
// 102 / 2 - 10 gives 41 units to either side.
constexpr float kOpening = kSize.x / 2 - 10;
// What stays in the opening this long is caught too, though its contact never ends.
constexpr Duration kSettling = 150ms;
constexpr float kLoadY = -5;

}  // namespace

// The images read `params_.at`, so `params_` has to stay declared before them. The front is added
// after the load and so covers it.
Basket::Basket(World& world, Params params)
    : Group(world.engine),
      world_(world),
      params_(std::move(params)),
      back_(add<Image>({.file = imagePath("fgarden/basket_back.png"), .size = kSize, .at = params_.at})),
      load_(add<Group>()),
      front_(add<Image>({.file = imagePath("fgarden/basket_front.png"), .size = kSize})) {
    Physics& physics = engine().physics();
    body_ = physics.addBody(back_, {.type = BodyType::Static,
                                    .shape = TracedOutline{imagePath("fgarden/basket_body.png"), 3},
                                    .density = 10,
                                    .friction = 0,
                                    .bounce = 0,
                                    .isFixedRotation = true});
    // `addRider` moves the front and the load to the basket's place before their bodies are made,
    // so the joints start out at rest. Both riders are sensors and push nothing away.
    physics.addPivotJoint(body_, addRider(*front_), params_.at);
    physics.addDistanceJoint(body_, addRider(load_), params_.at, params_.at, 0.01F);
    addGround();

    onTouch(back_, [this](const Touch& touch) { return drag(touch); });
    body_.onCollision(*this, [this](const Collision& collision) {
        if (auto* item = dynamic_cast<Windfall*>(collision.other.node())) meet(*item, collision.began());
    });
}

void Basket::freeze() {
    endTasks();
    back_.releaseFocus();
    grip_.remove();
    body_.setType(BodyType::Static);
    // Besides letting things pass through, this flag is what a settling timer looks at before it
    // catches: those timers belong to the items, not to the basket.
    body_.setSensor(true);
}

void Basket::addGround() {
    const auto addSolid = [this](Vec2 at, Vec2 size, float friction) {
        engine().physics().addBody(add<Rect>({.size = size, .at = at, .alpha = 0}),
                                   {.type = BodyType::Static,
                                    .density = 3,
                                    .friction = friction,
                                    .bounce = 0,
                                    .groupIndex = kOrchardGroup});
    };
    const Screen& screen = world_.frame.screen;
    // Half of each height, 28.5 + 5, puts the floor's centre 33.5 below the basket's, so its upper
    // edge meets the basket's lower one.
    const float floorY = params_.at.y + (kSize.y + kGroundThickness) / 2;
    addSolid({screen.mX, floorY}, {screen.Xa, kGroundThickness}, 1);
    for (const float edge : {screen.LEFT, screen.RIGHT}) {
        addSolid({edge, floorY - kWallHeight / 2}, {kGroundThickness, kWallHeight}, 0.5F);
    }
}

Body Basket::addRider(Node& rider) {
    rider.moveTo(params_.at);
    return engine().physics().addBody(
        rider, {.shape = CircleShape{kMiddle}, .isSensor = true, .isFixedRotation = true});
}

// The grip stays level with the rim: pulled down to the finger, it would grind the basket into the floor.
bool Basket::drag(const Touch& touch) {
    const float rimY = params_.at.y - kSize.y / 2;
    if (touch.began()) {
        lastX_ = touch.position.x;
        back_.takeFocus();
        grip_.remove();
        body_.setType(BodyType::Dynamic);
        // Gripped at its own middle and not at the finger, so the touch alone does not make it
        // jump.
        grip_ = engine().physics().addTouchJoint(body_, {back_.x, rimY});
    } else if (touch.over()) {
        grip_.remove();
        body_.setType(BodyType::Static);
    } else {
        const Screen& screen = world_.frame.screen;
        const float to = back_.x + touch.position.x - lastX_;
        // Keeps the centre at least 51 units from either edge. A refused move leaves `lastX_`
        // alone, so the next one is measured from the last that was accepted.
        if (to < screen.LEFT + kSize.x / 2 || to > screen.RIGHT - kSize.x / 2) return true;
        lastX_ = touch.position.x;
        grip_.setTarget({lastX_, rimY});
    }
    return true;
}

// Runs both when a contact begins and when it ends, and drops the timer of the earlier contact
// first. An item that strikes 25 off the middle is not caught at once (reach 10), but is when it
// parts or after 150 ms if it is still there (reach 41).
void Basket::meet(Windfall& item, bool began) {
    item.cancelTimers();
    if (holds(item, began ? kMiddle : kOpening)) {
        take(item);
    } else if (began) {
        item.every(kSettling, [basket = Handle<Basket>(*this), &item] {
            if (basket && !basket->body_.isSensor() && basket->holds(item, kOpening)) basket->take(item);
        });
    }
}

bool Basket::holds(const Windfall& item, float reach) const {
    // y grows downwards, so the item's centre must be above the basket's; one that brushes the
    // side lower down is not held.
    return std::abs(item.x - back_.x) <= reach && item.y < back_.y;
}

void Basket::take(Windfall& item) {
    item.markCaught();
    // From the garden's coordinates to the load's: with the load at x 200, an item at 215 gets 15
    // and then glides in to 10.
    item.moveBy(-load_.position());
    load_.insert(item);
    if (std::abs(item.x) > kMiddle) {
        item.tween(item, {.x = std::copysign(kMiddle, item.x), .y = kLoadY, .time = 300ms});
    } else {
        item.y = kLoadY;
    }
    if (params_.onCatch) params_.onCatch(item);
}

}  // namespace kettle
