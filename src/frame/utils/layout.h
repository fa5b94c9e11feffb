#pragma once

#include <span>
#include <string>

#include "engine/core/geometry.h"

namespace kettle {

class Node;
struct Frame;

enum class Orientation { Landscape, Portrait };

// Picks the variants of assets, and places things on screens of any shape.
class Layout {
public:
    struct Suffix {
        std::string suffix;
        float multiplier;
        float scale;  // device pixels per content unit
    };

    explicit Layout(const Frame& frame) : frame_(frame) {}

    [[nodiscard]] Suffix getSuffix() const;
    // The extension of every sound file, with its dot.
    [[nodiscard]] std::string get_sfx_suffix() const;

    // The larger inset of the top and the bottom for portrait, otherwise of the two sides.
    [[nodiscard]] float get_safe_offset(Orientation orientation = Orientation::Landscape) const;
    [[nodiscard]] float get_left_safe_offset() const;
    [[nodiscard]] float get_right_safe_offset() const;
    [[nodiscard]] float get_safe_width() const;
    [[nodiscard]] float get_safe_origin() const;

    // A y of the content area, kept at its distance from the visible top edge (below any ad) or bottom edge.
    [[nodiscard]] float calcY(float y) const;
    [[nodiscard]] float calcYBottom(float y) const;

    static void set_max_width(Node& node, float maximum);
    // From up to four components between 0 and 255; the missing ones are full.
    static Color rgb2unit(std::span<const float> components);

private:
    const Frame& frame_;
};

}  // namespace kettle
