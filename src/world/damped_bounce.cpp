/*
 * Chains scale tweens: each swing starts from the end of the last and carries the remaining
 * settings in its callback.
 */
#include "world/damped_bounce.h"

#include "engine/display/node.h"

namespace kettle {
namespace {

constexpr std::string_view kTag = "damped bounce";
constexpr float kSmallestSwing = 0.01F;

void swingTo(float scale, Node& node, DampedBounce bounce) {
    // Zeroes the carried delay, so that only the first swing waits.
    const Duration delay = std::exchange(bounce.delay, 0ms);
    node.tween(
            node,
            {.scale = scale, .time = bounce.time, .delay = delay, .easing = easing::outInQuad, .tag = kTag})
        .then([scale, &node, bounce]() mutable {
            const float next = scale < 1 ? 1 + bounce.amp : 1 - bounce.amp;
            // Damped after `next` is taken, so the first two swings share 0.1; then 0.05 and
            // 0.025, and at 0.00625 it stops.
            bounce.amp *= bounce.damping;
            if (bounce.amp > kSmallestSwing) {
                swingTo(next, node, std::move(bounce));
            } else if (bounce.then) {
                bounce.then();
            }
        });
}

}  // namespace

void dampedBounce(Node& node, DampedBounce bounce) {
    node.cancelTweens(kTag);
    const float first = 1 - bounce.amp;
    swingTo(first, node, std::move(bounce));
}

}  // namespace kettle
