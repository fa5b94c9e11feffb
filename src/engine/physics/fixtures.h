#pragma once

#include "engine/physics/body.h"

class b2Body;

namespace kettle::physics {

// Gives a body its shape and material, around the centre of the node's box. A shape that is too small to be
// simulated is enlarged, and an outline that cannot be traced becomes the rectangle.
void addFixtures(b2Body& body, const Node& node, const BodyParams& params);

}  // namespace kettle::physics
