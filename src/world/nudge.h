#pragma once

#include "engine/core/task.h"

namespace kettle {

class Node;
struct World;

// The gentle press of the hint and of a wish: a click and a bounce of 370 ms under the input lock, and then
// the action. Nothing happens while the lock is held.
void nudge(World& world, Node& node, Callback action);

}  // namespace kettle
