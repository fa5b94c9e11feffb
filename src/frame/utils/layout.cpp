/*
 * Works out asset variants and positions from the display and the settings. Each answer is
 * computed afresh and nothing is stored, so a caller that keeps one must ask again after the
 * display changes.
 */
#include "frame/utils/layout.h"

#include <algorithm>

#include "engine/display/display.h"
#include "engine/display/node.h"
#include "frame/frame.h"

namespace kettle {

Layout::Suffix Layout::getSuffix() const {
    const Display& display = frame_.engine.display();
    return {display.imageSuffix(), display.imageSuffix().empty() ? 1 : 0.5F, display.pixelsPerUnit()};
}

std::string Layout::get_sfx_suffix() const {
    // A simulator takes the Apple format whatever the target platform is.
    const bool apple =
        frame_.nilopa_settings.targetPlatform == "itunes" || frame_.engine.device().isSimulator();
    return apple ? ".caf" : ".ogg";
}

float Layout::get_safe_offset(Orientation orientation) const {
    const Insets& insets = frame_.engine.display().safeAreaInsets();
    // The zero keeps a negative inset from widening the area. Insets of 44 at the top and 34 at
    // the bottom give 44.
    return orientation == Orientation::Portrait ? std::max({0.0F, insets.top, insets.bottom})
                                                : std::max(get_left_safe_offset(), get_right_safe_offset());
}

float Layout::get_left_safe_offset() const {
    return std::max(0.0F, frame_.engine.display().safeAreaInsets().left);
}

float Layout::get_right_safe_offset() const {
    return std::max(0.0F, frame_.engine.display().safeAreaInsets().right);
}

float Layout::get_safe_width() const {
    // Takes the larger side inset off both sides, so the area stays centred: an `Xa` of 1000 with
    // insets of 44 and 0 gives 912. `get_safe_origin` moves in by the same amount, and the two
    // belong together.
    return frame_.screen.Xa - 2 * get_safe_offset();
}

float Layout::get_safe_origin() const {
    return frame_.engine.display().screenOrigin().x + get_safe_offset();
}

float Layout::calcY(float y) const {
    const Settings& settings = frame_.nilopa_settings;
    // With a screen origin of -20, a y of 10 becomes -10, and an ad offset of 50 then makes it 40.
    // `calcYBottom` subtracts the origin instead, turning 470 into 490.
    return y + frame_.engine.display().screenOrigin().y + (settings.adsOn() ? settings.ads_offset : 0);
}

float Layout::calcYBottom(float y) const {
    return y - frame_.engine.display().screenOrigin().y;
}

void Layout::set_max_width(Node& node, float maximum) {
    // Shrinks but never enlarges: a width of 200 with a maximum of 150 gives a scale of 0.75. A
    // node that fits keeps the scale it has.
    if (maximum < node.width()) node.setScale(maximum / node.width());
}

Color Layout::rgb2unit(std::span<const float> components) {
    // Three components give an opaque colour and an empty span gives opaque white; those after the
    // fourth are ignored.
    const auto at = [components](std::size_t i) { return i < components.size() ? components[i] : 255; };
    return Color::bytes(at(0), at(1), at(2), at(3));
}

}  // namespace kettle
