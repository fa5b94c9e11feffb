/*
 * Moves a little group of two wing pictures by a fixed step each frame. `fly` asks `steer` for a
 * heading, which bends by a limited angle towards the target, and picks another target on arrival
 * or once it is faced. A separate timer flaps the wings by swapping which picture is visible.
 */
#include "world/garden/butterfly.h"

#include "engine/core/random.h"
#include "engine/display/image.h"
#include "world/images.h"

namespace kettle {
namespace {

constexpr Vec2 kSize{18, 18};
constexpr float kTilt = 80;
constexpr float kSpeed = 1.1F;      // units a step
constexpr float kTurnRate = 0.05F;  // radians a step
constexpr float kArrival = 4 * kSpeed;
constexpr float kNearestTarget = 10;
constexpr int kTargetDraws = 10;

}  // namespace

Butterfly::Butterfly(Engine& engine, Params params) : Group(engine), area_(params.area) {
    const auto addWings = [&](std::string_view suffix, bool shown) -> Node& {
        return add<Image>(
            {.file = imagePath("fgarden/butterfly", params.kind, suffix), .size = kSize, .isVisible = shown});
    };
    Node& spread = addWings("_1.png", true);
    Node& folded = addWings("_2.png", false);
    rotation = random().coin() ? kTilt : -kTilt;
    moveTo(randomPoint());

    // The interval is drawn once for each butterfly, so several of them flap out of step.
    every(100ms + Duration(20ms) * random().fraction(),
          [&spread, &folded] { std::swap(spread.isVisible, folded.isVisible); });
    onFrame([this] { fly(); });
}

void Butterfly::fly() {
    if ((target_ - position()).length() < kArrival) pickTarget();
    const float heading = steer();
    const Vec2 step = Vec2{std::cos(heading), std::sin(heading)} * kSpeed;
    moveBy(step);
    rotation = step.x < 0 ? -kTilt : kTilt;
}

float Butterfly::steer() {
    const float bearing = std::atan2(target_.y - y, target_.x - x);
    if (!heading_) return heading_.emplace(bearing);
    // Wraps the difference into half a turn either way, so it turns the short way round. Heading
    // 3.1 and bearing -3.1 differ by 6.2, which becomes about -0.083, and the heading goes on to
    // 3.15.
    const float off = std::remainder(*heading_ - bearing, 2 * std::numbers::pi_v<float>);
    if (std::abs(off) >= kTurnRate) return *heading_ -= std::copysign(kTurnRate, off);
    // The bearing was taken before this, so the current step still goes to the old target.
    pickTarget();
    return heading_.emplace(bearing);
}

void Butterfly::pickTarget() {
    // Limited draws: in a small area the last point is kept, however near.
    for (int draw = 0; draw < kTargetDraws; ++draw) {
        target_ = randomPoint();
        if ((target_ - position()).length() > kNearestTarget) return;
    }
}

Vec2 Butterfly::randomPoint() const {
    return {area_.x * random().fraction(), area_.y * random().fraction()};
}

}  // namespace kettle
