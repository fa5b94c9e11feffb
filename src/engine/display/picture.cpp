#include "engine/display/picture.h"

#include <algorithm>
#include <limits>

#include "engine/display/graphics.h"
#include "engine/display/textures.h"

namespace kettle {
namespace {

// Below this, the octagon's extra triangles cost more than the pixels that it saves.
constexpr int kSmallestWithHull = 96 * 96;
// Filtering spreads a pixel's colour to the centres of its neighbours.
constexpr float kFilterReach = 2;
constexpr std::array<Vec2, 8> kSides{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}}};

const std::uint8_t* alphasOfRow(const Bitmap& bitmap, int y) {
    return bitmap.pixels.data() + std::ptrdiff_t{4} * bitmap.width * y + 3;
}

bool isOpaque(const Bitmap& bitmap) {
    for (std::size_t i = 3; i < bitmap.pixels.size(); i += 4) {
        if (bitmap.pixels[i] != 255) return false;
    }
    return true;
}

std::array<HalfPlane, 8> hullOf(const Bitmap& bitmap) {
    std::array<float, kSides.size()> reach{};
    reach.fill(-std::numeric_limits<float>::max());
    for (int y = 0; y < bitmap.height; ++y) {
        const std::uint8_t* alphas = alphasOfRow(bitmap, y);
        std::ptrdiff_t first = 0;
        std::ptrdiff_t last = bitmap.width - 1;
        while (first <= last && alphas[4 * first] == 0) ++first;
        while (first <= last && alphas[4 * last] == 0) --last;
        if (first > last) continue;
        for (std::size_t side = 0; side < kSides.size(); ++side) {
            const Vec2 outermost{static_cast<float>(kSides[side].x > 0 ? last : first),
                                 static_cast<float>(y)};
            reach[side] = std::max(reach[side], dot(kSides[side], outermost + Vec2{0.5F, 0.5F}));
        }
    }

    std::array<HalfPlane, 8> hull{};
    for (std::size_t side = 0; side < kSides.size(); ++side) {
        const Vec2 normal{kSides[side].x * static_cast<float>(bitmap.width),
                          kSides[side].y * static_cast<float>(bitmap.height)};
        hull[side] = {normal, reach[side] + kFilterReach};
    }
    return hull;
}

}  // namespace

Coverage Coverage::of(const Bitmap& bitmap) {
    if (isOpaque(bitmap)) return {.opaque = true};
    if (bitmap.width * bitmap.height < kSmallestWithHull) return {};
    return {.hull = hullOf(bitmap)};
}

const Picture::Pixels& Picture::pixels() const {
    textures_.prepare(*this);
    return pixels_;
}

}  // namespace kettle
