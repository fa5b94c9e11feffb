#pragma once

#include <array>

#include "engine/core/task.h"
#include "engine/time/duration.h"

namespace kettle {

class Node;

// Four jerky changes of a node's scale, each after a pause, and then back to scale 1.
struct Wobble {
    struct Jerk {
        float change;
        Duration time;
    };

    std::array<Jerk, 4> jerks;
    Duration pause;
    Duration settling;
    bool widthOnly = false;
};

// Replaces a wobble that is running.
void wobble(Node& node, const Wobble& how, Callback then);

}  // namespace kettle
