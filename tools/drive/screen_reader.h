#pragma once

#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace kettle {
class Node;
}

namespace kettle::drive {

// A picture or a text that is on show.
struct Seen {
    Node* node;  // valid until the next step
    bool isText;
    std::string name;  // the picture's path as it was asked for, or the text
    Box bounds;
    float rotation;  // its own
    float alpha;     // with its ancestors'
    bool missing;    // a picture that could not be loaded, and so draws nothing

    [[nodiscard]] Vec2 centre() const { return bounds.centre(); }
};

// The pictures and texts below a node that are neither hidden nor fully transparent, in drawing order.
std::vector<Seen> readScreen(Node& root);

}  // namespace kettle::drive
