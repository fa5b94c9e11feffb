/*
 * Lets a fruit or leaf fall as a physics body and watches it on every frame. drop starts the fall,
 * a leaf sways on the way, and the watch ends when the thing is caught or has left the screen.
 */
#include "world/garden/windfall.h"

#include <array>

#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "world/images.h"

namespace kettle {
namespace {

constexpr auto kSizes =
    std::to_array<Vec2>({{48, 50}, {48, 50}, {50, 50}, {45, 50}, {35, 50}, {50, 48}, {45, 35}});

constexpr float kFruitGravity = 1.0F / 3;
constexpr float kLeafGravity = 0.056F;

constexpr float kSwayReach = 8;
constexpr float kSwayStep = 0.4F;
constexpr float kSwayTurn = 1.5F;  // degrees a step

}  // namespace

Windfall::Windfall(Engine& engine, Params params)
    : Image(engine, {.file = imagePath("fgarden/fruit", params.kind),
                     .size = kSizes.at(static_cast<std::size_t>(params.kind - 1))}),
      params_(std::move(params)) {
    if (isLeaf() && random().coin()) xScale = -1;
}

void Windfall::drop(Vec2 from) {
    moveTo(from);
    // The sway is measured from here, so it must be set before the first frame.
    spawnX_ = from.x;
    body_ = engine().physics().addBody(*this, {.density = 3,
                                               .friction = 0.5F,
                                               .bounce = 0,
                                               .groupIndex = kCollisionGroup,
                                               .gravityScale = isLeaf() ? kLeafGravity : kFruitGravity});
    falling_ = onFrame([this] {
        if (isLeaf()) sway();
        checkLost();
    });
}

void Windfall::markCaught() {
    caught_ = true;
    // Ends sway and loss check together; the physics body stays.
    falling_.cancel();
}

void Windfall::sway() {
    x += swayDirection_ * kSwayStep;
    rotation -= swayDirection_ * kSwayTurn;
    // A leaf first drifts left: after about 20 frames of 0.4 it is 8 away and has turned 30
    // degrees, then it swings across to 8 on the right.
    if ((x - spawnX_) * swayDirection_ >= kSwayReach) swayDirection_ = -swayDirection_;
}

void Windfall::checkLost() {
    const Box bounds = contentBounds();
    const Box& screen = params_.screen;
    // The top edge is not tested, so a fall may begin above the screen.
    if (bounds.yMin <= screen.yMax && bounds.xMax >= screen.xMin && bounds.xMin <= screen.xMax) return;
    remove();
    if (params_.onLost) params_.onLost();
}

}  // namespace kettle
