/*
 * Makes a set `size` bound the measuring, the hits and the painting, and otherwise leaves all
 * three to `Group`.
 */
#include "engine/display/container.h"

#include "engine/display/painter.h"

namespace kettle {

std::optional<Box> Container::boundsUnder(const Affine& map) const {
    return size ? map(Box::around({}, *size)) : Group::boundsUnder(map);
}

void Container::hit(Vec2 local, std::vector<Node*>& hits) {
    if (!size || localBounds().contains(local)) Group::hit(local, hits);
}

void Container::paint(Painter& painter, const Affine& toContent, Color tint) const {
    // Declared outside the `if` so that it lasts until the group is painted.
    std::optional<Painter::Clip> clip;
    if (size) clip.emplace(painter, toContent, localBounds());
    Group::paint(painter, toContent, tint);
}

}  // namespace kettle
