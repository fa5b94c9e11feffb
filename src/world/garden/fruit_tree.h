#pragma once

#include <array>

#include "engine/display/group.h"

namespace kettle {

struct Screen;

// The crowns of the fruit tree, in four boughs from the back to the front. What falls from it is put between
// them.
class FruitTree : public Group {
public:
    FruitTree(Engine& engine, const Screen& screen);

    void shake();
    // Moves a child behind a bough, so that it falls from within the tree.
    void hideInLeaves(Node& item);

private:
    const Screen& screen_;
    std::array<Group*, 4> boughs_{};
};

}  // namespace kettle
