#include "world/garden/windfall.h"

#include <algorithm>
#include <array>

#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "world/images.h"

namespace kettle {
namespace {

constexpr std::array<Vec2, 7> kSizes{{{48, 50}, {48, 50}, {50, 50}, {45, 50}, {35, 50}, {50, 48}, {45, 35}}};
constexpr int kLots = 11;  // one for each fruit; the rest are leaves
constexpr float kFruitGravity = 1 / 3.0F;
constexpr float kLeafGravity = 0.056F;
constexpr float kSwayReach = 8;
// Per step:
constexpr float kSwaySpeed = 0.4F;
constexpr float kSwayTurn = 1.5F;

}  // namespace

Windfall::Windfall(Engine& engine) : Windfall(engine, std::min(engine.random().integer(1, kLots), kLeaf)) {}

Windfall::Windfall(Engine& engine, int kind)
    : Image(engine, {.file = imagePath("fgarden/fruit", kind),
                     .size = kSizes.at(static_cast<std::size_t>(kind - 1))}),
      kind_(kind) {
    if (bad() && random().coin()) xScale = -1;
}

void Windfall::dropFrom(Vec2 position) {
    moveTo(position);
    spawnX_ = x;
    body_ = engine().physics().addBody(*this, {.density = 3,
                                               .friction = 0.5F,
                                               .bounce = 0,
                                               .groupIndex = kOrchardGroup,
                                               .gravityScale = bad() ? kLeafGravity : kFruitGravity});
    if (bad()) onFrame([this] { sway(); });
}

void Windfall::markCaught() {
    caught_ = true;
    endTasks();
}

void Windfall::sway() {
    x += direction_ * kSwaySpeed;
    rotation -= direction_ * kSwayTurn;
    if ((x - spawnX_) * direction_ >= kSwayReach) direction_ = -direction_;
}

}  // namespace kettle
