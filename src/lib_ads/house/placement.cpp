/*
 * Places the objects of a house ad by the rules in their template items. The constructor cuts the
 * view into bands, stacked in portrait and side by side in landscape. `place` then sets a
 * position, adds the item's offset and, if asked, pushes the object back into the view. Each rule
 * is written once and run for both axes through `Axis`.
 */
#include "lib_ads/house/placement.h"

#include <algorithm>
#include <array>

#include "engine/display/group.h"
#include "engine/io/json.h"

namespace kettle::ads::house {
namespace {

constexpr float kMiddle = 0.5F;

// Every rule holds across and down alike. This is what tells the two apart.
struct Axis {
    // Pointers to members: `object.*position` is `x` for `kAcross` and `y` for `kDown`.
    float Node::*position;
    float Vec2::*component;
    float Box::*low;
    float Box::*high;
    std::string_view lowKey, highKey, anchorKey, alignKey, extentKey;

    [[nodiscard]] float extent(const Box& box) const { return box.*high - box.*low; }
};

constexpr Axis kAcross{&Node::x, &Vec2::x,   &Box::xMin, &Box::xMax, "left",
                       "right",  "anchor_x", "align_x",  "w"};
constexpr Axis kDown{&Node::y, &Vec2::y, &Box::yMin, &Box::yMax, "top", "bottom", "anchor_y", "align_y", "h"};
constexpr std::array kAxes{kAcross, kDown};

// A block whose extent is missing, not positive or too large takes all that is left and ends the
// cutting. From 0 to 480, extents of 100 and 0 give bands 0 to 100 and 100 to 480.
std::vector<Box> cutIntoBands(const Box& view, const Json& blocks, const Axis& axis) {
    std::vector<Box> bands;
    if (!blocks.is_array()) return bands;
    Box rest = view;
    for (const Json& block : blocks) {
        const float extent = TemplateEntry(block).number(axis.extentKey, 0);
        Box& band = bands.emplace_back(rest);
        if (extent <= 0 || extent >= axis.extent(rest)) break;
        rest.*axis.low += extent;
        band.*axis.high = rest.*axis.low;
    }
    return bands;
}

// In a block from 0 to 100, an object 20 wide with align 1 starts at 80 in "space" mode, flush
// with the end. Otherwise it starts at 90, its middle on the edge. With 0.5 both start it at 40.
void alignByBounds(Node& object, TemplateEntry item, const Box& block, const Axis& axis) {
    const Box bounds = object.contentBounds();
    const float align = item.number(axis.alignKey, kMiddle);
    const float room = axis.extent(block);
    const float own = axis.extent(bounds);
    const float fromEdge =
        item.text("align_mode") == "space" ? std::max(0.0F, room - own) * align : room * align - own / 2;
    // Subtracting the present low bound makes this a shift, so it holds wherever the object stood
    // before.
    object.*axis.position += block.*axis.low + fromEdge - bounds.*axis.low;
}

void stickToEdge(Node& object, TemplateEntry item, const Box& block, const Axis& axis) {
    const auto put = [&](float position, float usualAnchor) {
        object.*axis.position = position;
        object.anchor.*axis.component = item.number(axis.anchorKey, usualAnchor);
    };
    // The low edge wins if both are set. With neither, the position is 0 whatever the block.
    if (item.flag(axis.lowKey)) {
        put(block.*axis.low, 0);
    } else if (item.flag(axis.highKey)) {
        put(block.*axis.high, 1);
    } else {
        put(0, kMiddle);
    }
}

// Only one side is corrected. In a view from -50 to 50, an object from -60 to 70 moves to -50 to
// 80 and still sticks out.
void pushInside(Node& object, const Box& view, const Axis& axis) {
    const Box bounds = object.contentBounds();
    if (bounds.*axis.low < view.*axis.low) {
        object.*axis.position += view.*axis.low - bounds.*axis.low;
    } else if (bounds.*axis.high > view.*axis.high) {
        object.*axis.position -= bounds.*axis.high - view.*axis.high;
    }
}

}  // namespace

Placement::Placement(TemplateEntry layout, Vec2 viewSize) : view_(Box::around({}, viewSize)) {
    // Any other type leaves no bands, so every item is placed in the whole view.
    const std::string type = layout.text("type", "portrait");
    if (type == "portrait") blocks_ = cutIntoBands(view_, layout["blocks"], kDown);
    if (type == "landscape") blocks_ = cutIntoBands(view_, layout["blocks"], kAcross);
}

void Placement::place(Node& object, TemplateEntry item, bool inGroup) const {
    const std::string position = item.text("position", "fixed");
    if (inGroup || position == "fixed") {
        object.anchor = item.pair("anchor_x", "anchor_y", anchor::kCentre);
        object.moveTo(item.pair("x", "y"));
    } else if (position == "relative") {
        const bool byBounds = item.flag("block_align") || dynamic_cast<Group*>(&object) != nullptr;
        for (const Axis& axis : kAxes)
            (byBounds ? alignByBounds : stickToEdge)(object, item, boundsFor(item), axis);
    }
    // The offset comes after the position, which would overwrite it, and before the push, which
    // has to see the final place.
    object.moveBy(item.pair("offset_x", "offset_y"));
    if (item.flag("fix_coords")) {
        for (const Axis& axis : kAxes) pushInside(object, view_, axis);
    }
}

Box Placement::boundsFor(TemplateEntry item) const {
    // Blocks count from 1. A missing, fractional or too large number means the whole view.
    const float block = item.number("block", 0);
    const bool named =
        block >= 1 && block <= static_cast<float>(blocks_.size()) && block == std::floor(block);
    return named ? blocks_[static_cast<std::size_t>(block) - 1] : view_;
}

}  // namespace kettle::ads::house
