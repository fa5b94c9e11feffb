#pragma once

#include <vector>

#include "engine/core/geometry.h"
#include "lib_ads/house/template_entry.h"

namespace kettle {
class Node;
}

namespace kettle::ads::house {

// Cuts a view into the bands that its layout names, and puts objects where their items say. The view must
// stand at the origin of the content area meanwhile, so that bounds on screen are bounds in the view.
class Placement {
public:
    Placement(TemplateEntry layout, Vec2 viewSize);

    // An object `inGroup` stands at its item's coordinates, whatever its `position`.
    void place(Node& object, TemplateEntry item, bool inGroup) const;

private:
    [[nodiscard]] Box boundsFor(TemplateEntry item) const;

    Box view_;
    std::vector<Box> blocks_;
};

}  // namespace kettle::ads::house
