/*
 * Queues the whole wobble at once as tweens on the node, each delayed by the time of all before
 * it. The shared tag lets a new call cancel what an earlier one has left.
 */
#include "world/pipes/wobble.h"

#include "engine/display/node.h"

namespace kettle {

void wobble(Node& node, const Wobble& how, Callback then) {
    constexpr std::string_view kTag = "wobble";
    node.cancelTweens(kTag);
    float scale = 1;
    Duration start = 0ms;
    const auto queue = [&](Duration time, Easing easing) {
        Tween step = node.tween(node, {.xScale = scale,
                                       .yScale = how.widthOnly ? 1 : scale,
                                       .time = time,
                                       .delay = start,
                                       .easing = easing,
                                       .tag = kTag});
        start += time;
        return step;
    };
    for (const Wobble::Jerk& jerk : how.jerks) {
        start += how.pause;
        // Changes add up: 0.1, -0.08, 0.08, -0.08 lead to the scales 1.1, 1.02, 1.1 and 1.02.
        scale += jerk.change;
        queue(jerk.time, easing::outInBounce);
    }
    scale = 1;
    queue(how.settling, easing::outQuad).then(std::move(then));
}

}  // namespace kettle
