/*
 * Lets a basket be dragged along a floor between two walls and collects the windfalls that land in
 * it. Catching has two stages: `catchWithin` tests and marks the item, and a moment later `stow`
 * takes it out of the physics and puts it into the load. Touches and collisions are heard through
 * `play_`, so `freeze` can end them together while the group's own tasks, such as a pending
 * `stow`, go on.
 */
#include "world/garden/fruit_basket.h"

#include <algorithm>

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

// From the basket's centre: what strikes it this near is caught at once, and what leaves it or stays on it
// within the opening is caught then.
constexpr float kMiddle = 10;
constexpr float kOpening = kSize.x / 2 - 10;
constexpr Duration kStayTime = 200ms;

// Puts the removal of the item's body after the collision callback that caught it.
constexpr Duration kStowDelay = 5ms;
constexpr float kLoadY = -5;

}  // namespace

FruitBasket::FruitBasket(World& world, Params params)
    : Group(world.engine),
      screen_(world.frame.screen),
      params_(std::move(params)),
      back_(add<Image>({.file = imagePath("fgarden/basket_back.png"), .size = kSize, .at = params_.at})),
      front_(add<Image>({.file = imagePath("fgarden/basket_front.png"), .size = kSize, .at = params_.at})),
      load_(add<Group>()) {
    load_.moveTo(params_.at);
    // The load is created after the front and would otherwise be drawn over it.
    front_->toFront();

    Physics& physics = engine().physics();
    body_ = physics.addBody(back_, {.type = BodyType::Static,
                                    .shape = TracedOutline{imagePath("fgarden/basket_body.png"), 3},
                                    .density = 10,
                                    .friction = 0,
                                    .bounce = 0,
                                    .isFixedRotation = true});
    const BodyParams rider{.isSensor = true, .isFixedRotation = true};
    physics.addPivotJoint(body_, physics.addBody(*front_, rider), params_.at);
    physics.addDistanceJoint(body_, physics.addBody(load_, rider), params_.at, params_.at, 0.01F);
    addGround();

    play_.onTouch(back_, [this](const Touch& event) {
        touch(event);
        return true;
    });
    body_.onCollision(play_, [this](const Collision& collision) { collide(collision); });
}

void FruitBasket::freeze() {
    play_.endTasks();
    letGo();
    // The check timers belong to the fruits and outlive `play_`; they read this flag and then
    // catch nothing.
    body_.setSensor(true);
}

void FruitBasket::addGround() {
    const auto addBlock = [this](Vec2 size, Vec2 at, float friction) {
        auto& block = add<Rect>({.size = size, .at = at});
        block.isVisible = false;
        engine().physics().addBody(block, {.type = BodyType::Static,
                                           .density = 3,
                                           .friction = friction,
                                           .bounce = 0,
                                           .groupIndex = Windfall::kCollisionGroup});
    };
    // With the basket's centre at y 400 this is 433.5, and the floor's top 428.5, just where the
    // basket ends.
    const float floorY = back_.y + (kSize.y + kGroundThickness) / 2;
    addBlock({screen_.Xa, kGroundThickness}, {screen_.mX, floorY}, 1);
    for (const float wallX : {screen_.LEFT, screen_.RIGHT}) {
        addBlock({kGroundThickness, kWallHeight}, {wallX, floorY - kWallHeight / 2}, 0.5F);
    }
}

void FruitBasket::touch(const Touch& touch) {
    const float top = params_.at.y - kSize.y / 2;
    if (touch.began()) {
        // Clears a grip that may be left, so there is one joint at most.
        letGo();
        back_.takeFocus();
        body_.setType(BodyType::Dynamic);
        // Holds the basket at its own x, so it stays put until the finger moves.
        pull_ = engine().physics().addTouchJoint(body_, {back_.x, top});
    } else if (touch.moved()) {
        // A pull into the ground or into a wall would only make it shiver.
        const float margin = kSize.x / 2;
        pull_.setTarget({std::clamp(touch.position.x, screen_.LEFT + margin, screen_.RIGHT - margin), top});
    } else {
        letGo();
    }
}

// Ends a drag, and also serves to start from a clean state and to freeze. The body turns static,
// so the basket stops where it is.
void FruitBasket::letGo() {
    back_.releaseFocus();
    pull_.remove();
    body_.setType(BodyType::Static);
}

void FruitBasket::collide(const Collision& collision) {
    auto* item = dynamic_cast<Windfall*>(collision.other.node());
    if (item == nullptr) return;
    // Both ends of a contact are tested: 10 units of reach when it begins, 41 when it ends.
    catchWithin(collision.began() ? kMiddle : kOpening, *item);

    // A fruit that slides down inside and comes to rest there never parts from the basket.
    item->cancelTimers();
    if (!collision.began()) return;
    // Set even for a fruit caught just above; the mark makes further checks do nothing, and `stow`
    // ends them. The basket is held by a handle because the fruit owns the timer and may outlast
    // it.
    item->every(kStayTime, [basket = Handle(*this), item] {
        if (basket && !basket->body_.isSensor()) basket->catchWithin(kOpening, *item);
    });
}

void FruitBasket::catchWithin(float reach, Windfall& item) {
    // The mark lets each fruit through once, so it is stowed and reported once. A fruit level with
    // the basket's centre or lower is beside it, not in it.
    if (item.caught() || std::abs(item.x - back_.x) > reach || item.y >= back_.y) return;
    item.markCaught();
    // The fruit may be removed during the delay, hence the handle.
    after(kStowDelay, [this, caught = Handle(item)] {
        if (caught) stow(*caught);
    });
}

void FruitBasket::stow(Windfall& item) {
    item.endTasks();  // its body too
    load_.insert(item);
    // Turns its place into an offset from the basket: 230 with the basket at 200 becomes 30, which
    // then shrinks to 10 in the tween. On the left, `copysign` makes that -10.
    item.moveBy(-back_.position());
    if (std::abs(item.x) > kMiddle) {
        tween(item, {.x = std::copysign(kMiddle, item.x), .y = kLoadY, .time = 300ms});
    } else {
        item.y = kLoadY;
    }
    if (params_.onCatch) params_.onCatch(item);
}

}  // namespace kettle
