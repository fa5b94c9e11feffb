/*
 * Shared helpers that place pictures, masked liquids and static bodies in a vessel, and slide
 * nodes in and out. A barrier is an invisible rectangle with a body; callers keep the body, and
 * `removeBarrier` finds the rectangle through it. `slideIn` hands back its tween for chaining,
 * while `slideAway` ends in the node's removal.
 */
#include "world/kitchen/parts.h"

#include <fmt/core.h>

#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/physics/physics.h"
#include "frame/frame.h"
#include "world/images.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr float kWayOut = 300;

}  // namespace

Image& addPicture(Group& parent, std::string_view name, Vec2 size, Vec2 at) {
    return parent.add<Image>(
        {.file = imagePath(fmt::format("kitchen/{}.png", name)), .size = size, .at = at});
}

Image& addLiquid(Group& vessel, const Liquid& liquid) {
    auto& image = vessel.add<Image>({.file = imagePath(liquid.fill, liquid.case_),
                                     .size = liquid.size,
                                     .at = liquid.at,
                                     .anchor = liquid.anchor,
                                     .alpha = liquid.alpha});
    setMask(image, imagePath(fmt::format("kitchen/{}", liquid.mask)));
    image.maskX = liquid.maskOffset.x;
    image.maskY = liquid.maskOffset.y;
    return image;
}

Body addBarrier(Group& vessel, Vec2 size, Vec2 at, BodyParams body) {
    auto& rect = vessel.add<Rect>({.size = size, .at = at});
    rect.isVisible = false;
    // These two replace whatever type and group the caller set in its `body`.
    body.type = BodyType::Static;
    body.groupIndex = kVesselGroup;
    return vessel.engine().physics().addBody(rect, body);
}

void removeBarrier(const Body& barrier) {
    if (Node* rect = barrier.node()) rect->remove();
}

void takeIn(Group& vessel, Node& node, int place) {
    // The position is converted while the node still hangs under its old parent; after `insert`,
    // `localToContent` would go through the vessel instead.
    node.moveTo(vessel.contentToLocal(node.localToContent(node.pivot())));
    vessel.insert(node, place);
}

Tween slideIn(const World& world, Node& node, float toX, Duration time) {
    node.x = world.frame.screen.Xa;
    node.isVisible = true;
    return node.tween(node, {.x = toX, .time = time, .easing = easing::outQuad});
}

void slideAway(Node& node, Duration time, bool leftwards) {
    // The shift is relative: a node at x 100 leaves for 400, or for -200 when `leftwards`.
    node.tween(node, {.x = leftwards ? -kWayOut : kWayOut, .time = time, .delta = true})
        .onCancel([&node] { node.remove(); })
        .thenRemove();
}

}  // namespace kettle
