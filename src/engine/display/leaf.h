#pragma once

#include "engine/display/draw_list.h"
#include "engine/display/node.h"

namespace kettle {

// A node that draws something itself.
class Leaf : public Node {
public:
    using Node::Node;

    // The colour of a shape or a text; the tint of a picture.
    Color fill = kWhite;
    BlendMode blendMode = BlendMode::Normal;
};

}  // namespace kettle
