#pragma once

#include "engine/core/task.h"
#include "engine/time/duration.h"

namespace kettle {

class Node;

struct DampedBounce {
    Duration time = 150ms;  // of each swing
    float amp = 0.1F;       // of the first two swings
    float damping = 0.5F;   // each later swing, as a part of the one before
    Duration delay = 0ms;
    Callback then;
};

// Swings a node's scale below and above 1 until the swing has died down, and leaves it at the last one: by
// default 0.9, 1.1, 0.95 and 1.025. It replaces a damped bounce that is running, and `cancelTweens` stops it.
void dampedBounce(Node& node, DampedBounce bounce = {});

}  // namespace kettle
