/*
 * Copies the settings in an item's `custom_params` onto a node that already exists. The node's
 * present values serve as the fallbacks, so a template needs to name only what it changes.
 */
#include "lib_ads/house/appearance.h"

#include <array>
#include <utility>

#include "engine/display/group.h"
#include "engine/display/quad.h"
#include "engine/io/json.h"

namespace kettle::ads::house {
namespace {

constexpr std::array<std::pair<std::string_view, BlendMode>, 4> kBlendModes{{
    {"normal", BlendMode::Normal},
    {"add", BlendMode::Add},
    {"multiply", BlendMode::Multiply},
    {"screen", BlendMode::Screen},
}};

// Null leaves the property as it is; without this check a switch that the template does not
// mention would be set as well.
void setSwitch(bool& property, const Json& value) {
    if (!value.is_null()) property = json::isSet(value);
}

void setProperties(Node& object, TemplateEntry params) {
    object.moveTo(params.pair("x", "y", object.position()));
    object.anchor = params.pair("anchorX", "anchorY", object.anchor);
    object.rotation = params.number("rotation", object.rotation);
    object.xScale = params.number("xScale", object.xScale);
    object.yScale = params.number("yScale", object.yScale);
    object.alpha = params.number("alpha", object.alpha);
    setSwitch(object.isVisible, params["isVisible"]);
    setSwitch(object.isHitTestable, params["isHitTestable"]);

    // The node may be of neither type below; the cast then gives null and those settings are
    // passed over.
    if (auto* group = dynamic_cast<Group*>(&object))
        setSwitch(group->anchorChildren, params["anchorChildren"]);
    if (auto* quad = dynamic_cast<Quad*>(&object)) {
        quad->size = params.pair("width", "height", quad->size);
        quad->fill = params.color("color", quad->fill);
        // A name that is not in the table matches nothing and leaves the blend mode alone.
        for (const auto& [name, mode] : kBlendModes) {
            if (params.text("blendMode") == name) quad->blendMode = mode;
        }
    }
}

}  // namespace

void applyAppearance(Node& object, TemplateEntry item) {
    setProperties(object, item.child("custom_params"));
}

}  // namespace kettle::ads::house
