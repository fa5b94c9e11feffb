#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/geometry.h"

namespace kettle {

class Texture;

enum class BlendMode { Normal, Add, Multiply, Screen };

struct Vertex {
    Vec2 position;  // content units
    Vec2 uv;        // (0, 0) is the texture's top-left corner
    Vec2 maskUv;
    std::array<std::uint8_t, 4> color;  // premultiplied

    friend bool operator==(const Vertex&, const Vertex&) = default;
};

// A pixel is the vertex colour, times the texture where there is one, times the mask's red where there is
// one.
struct Material {
    std::shared_ptr<const Texture> texture;
    std::shared_ptr<const Texture> mask;
    BlendMode blendMode = BlendMode::Normal;
    bool opaque = false;  // it hides what lies behind it, so there is nothing to blend

    friend bool operator==(const Material&, const Material&) = default;
};

// One picture of the screen, flattened and clipped: triangles, back to front, in runs of one material.
// Two lists that are equal look the same.
struct DrawList {
    struct Batch {
        Material material;
        std::vector<Vertex> vertices;
        Box bounds;

        friend bool operator==(const Batch&, const Batch&) = default;
    };

    Box view;                         // what the screen shows
    std::optional<Color> background;  // absent when the first polygon hides all of it
    std::vector<Batch> batches;

    void restart(std::optional<Color> newBackground) {
        background = newBackground;

        batches.clear();
    }

    friend bool operator==(const DrawList&, const DrawList&) = default;
};

}  // namespace kettle
