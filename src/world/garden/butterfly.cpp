#include "world/garden/butterfly.h"

#include "engine/core/random.h"
#include "engine/display/image.h"
#include "world/images.h"

namespace kettle {
namespace {

constexpr Vec2 kSize{18, 18};
constexpr float kSpeed = 1.1F;      // units a step
constexpr float kTurnRate = 0.05F;  // radians a step
constexpr float kBank = 80;
constexpr float kTooNear = 10;
constexpr int kMostDraws = 10;

}  // namespace

Butterfly::Butterfly(Engine& engine, Params params) : Group(engine), area_(params.area) {
    auto& open = add<Image>({.file = imagePath("fgarden/butterfly", params.kind, "_1.png"), .size = kSize});
    auto& folded = add<Image>(
        {.file = imagePath("fgarden/butterfly", params.kind, "_2.png"), .size = kSize, .isVisible = false});
    rotation = random().coin() ? kBank : -kBank;
    every(100ms + 20ms * random().fraction(),
          [&open, &folded] { std::swap(open.isVisible, folded.isVisible); });
    moveTo(randomPoint());
    onFrame([this] { fly(); });
}

void Butterfly::fly() {
    if ((target_ - position()).length() < 4 * kSpeed) pickTarget();
    steer();
    const float heading = heading_.value_or(0);
    const Vec2 step = Vec2{std::cos(heading), std::sin(heading)} * kSpeed;
    moveBy(step);
    rotation = step.x < 0 ? -kBank : kBank;
}

// It loses interest in a target as soon as it faces it, so it never flies straight for long.
void Butterfly::steer() {
    const float wanted = std::atan2(target_.y - y, target_.x - x);
    if (!heading_) {
        heading_ = wanted;
        return;
    }
    const float error = std::remainder(*heading_ - wanted, 2 * std::numbers::pi_v<float>);
    if (std::abs(error) < kTurnRate) {
        heading_ = wanted;
        pickTarget();
    } else {
        *heading_ -= std::copysign(kTurnRate, error);
    }
}

void Butterfly::pickTarget() {
    for (int draw = 0; draw < kMostDraws; ++draw) {
        target_ = randomPoint();
        if ((target_ - position()).length() > kTooNear) return;
    }
}

Vec2 Butterfly::randomPoint() const {
    return {area_.x * random().fraction(), area_.y * random().fraction()};
}

}  // namespace kettle
