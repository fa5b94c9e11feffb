/*
 * Works out from a bitmap's alpha what drawing it may skip, and hands out a picture's pixels on
 * demand. An opaque or small bitmap is settled without further scans; a larger one gets a hull
 * outside which there is nothing to see and, if possible, a core that is opaque. Both are measured
 * in pixels and stored in texture coordinates, with a margin for filtering that widens the hull
 * and narrows the core.
 */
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
// The diagonals are not of unit length: a margin of 2 along them amounts to one pixel in x and one
// in y.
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
    // No texture coordinate meets a limit this low, so the hull of a wholly clear bitmap shuts out
    // everything.
    reach.fill(-std::numeric_limits<float>::max());
    for (int y = 0; y < bitmap.height; ++y) {
        const std::uint8_t* alphas = alphasOfRow(bitmap, y);
        std::ptrdiff_t first = 0;
        std::ptrdiff_t last = bitmap.width - 1;
        while (first <= last && alphas[4 * first] == 0) ++first;
        while (first <= last && alphas[4 * last] == 0) --last;
        // In a clear row the two ends have crossed; counted, it would push the hull out to the
        // bitmap's edge.
        if (first > last) continue;
        for (std::size_t side = 0; side < kSides.size(); ++side) {
            const Vec2 outermost{static_cast<float>(kSides[side].x > 0 ? last : first),
                                 static_cast<float>(y)};
            reach[side] = std::max(reach[side], dot(kSides[side], outermost + Vec2{0.5F, 0.5F}));
        }
    }

    std::array<HalfPlane, 8> hull{};
    for (std::size_t side = 0; side < kSides.size(); ++side) {
        // Scaling the normal lets it take texture coordinates while the limit stays in pixels.
        // With 200 columns, the last visible one being 149, the right side says 200u <= 149.5 + 2,
        // so u ends at 0.7575.
        const Vec2 normal{kSides[side].x * static_cast<float>(bitmap.width),
                          kSides[side].y * static_cast<float>(bitmap.height)};
        hull[side] = {normal, reach[side] + kFilterReach};
    }
    return hull;
}

// The longest stretch of opaque pixels in a row, as a box one pixel high.
Box opaqueRun(const Bitmap& bitmap, int y) {
    const std::uint8_t* alphas = alphasOfRow(bitmap, y);
    std::ptrdiff_t bestEnd = 0;
    std::ptrdiff_t best = 0;
    for (std::ptrdiff_t x = 0, length = 0; x < bitmap.width; ++x) {
        length = alphas[4 * x] == 255 ? length + 1 : 0;
        if (length <= best) continue;
        best = length;
        bestEnd = x + 1;
    }
    return Box::at({static_cast<float>(bestEnd - best), static_cast<float>(y)},
                   {static_cast<float>(best), 1});
}

std::optional<Box> coreOf(const Bitmap& bitmap) {
    constexpr std::size_t kRowsBetweenTries = 8;
    std::vector<Box> runs(static_cast<std::size_t>(bitmap.height));
    for (int y = 0; y < bitmap.height; ++y) runs[static_cast<std::size_t>(y)] = opaqueRun(bitmap, y);

    Box best;
    // Each try narrows the box to what the next row's run shares with it. Starting only at every
    // eighth row saves time, so the result is a large opaque box but perhaps not the largest.
    for (std::size_t top = 0; top < runs.size(); top += kRowsBetweenTries) {
        Box box = runs[top];
        for (std::size_t row = top; row < runs.size() && box.width() > 0; ++row) {
            box = {std::max(box.xMin, runs[row].xMin), box.yMin, std::min(box.xMax, runs[row].xMax),
                   runs[row].yMax};
            if (box.width() * box.height() > best.width() * best.height()) best = box;
        }
    }
    // Takes two pixels off each side, where filtering could mix in a neighbour that is not opaque:
    // 60 by 40 leaves 56 by 36.
    const Vec2 safe = best.size() - Vec2{2, 2} * kFilterReach;
    if (safe.x <= 0 || safe.y <= 0) return std::nullopt;
    const Vec2 perPixel{1 / static_cast<float>(bitmap.width), 1 / static_cast<float>(bitmap.height)};
    return Affine::of({}, 0, perPixel)(Box::around(best.centre(), safe));
}

}  // namespace

Coverage Coverage::of(const Bitmap& bitmap) {
    if (isOpaque(bitmap)) return {.opaque = true};
    if (bitmap.width * bitmap.height < kSmallestWithHull) return {};
    return {.hull = hullOf(bitmap), .core = coreOf(bitmap)};
}

const Picture::Pixels& Picture::pixels() const {
    textures_.prepare(*this);
    return pixels_;
}

}  // namespace kettle
