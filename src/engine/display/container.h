#pragma once

#include "engine/display/group.h"

namespace kettle {

// A group that, when it has a size, shows and feels only what lies inside that box around its origin.
// It is then measured and anchored by that box, like a leaf; without a size it is a plain group.
class Container : public Group {
public:
    explicit Container(Engine& engine, std::optional<Vec2> clipSize = {}) : Group(engine), size(clipSize) {}

    std::optional<Vec2> size;

    [[nodiscard]] Vec2 pivot() const override {
        return size ? localBounds().pointAt(anchor) : Group::pivot();
    }

protected:
    [[nodiscard]] std::optional<Box> boundsUnder(const Affine& map) const override;
    void hit(Vec2 local, std::vector<Node*>& hits) override;
    void paint(Painter& painter, const Affine& toContent, Color tint) const override;
};

}  // namespace kettle
