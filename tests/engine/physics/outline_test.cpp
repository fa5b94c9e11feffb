/*
 * Draws figures from yes-or-no functions into a bitmap, traces them into convex pieces and
 * compares the pieces with the function pixel by pixel. Mismatches far from an edge are forbidden,
 * while near an edge just a small loss of opaque pixels is allowed.
 */
#include "engine/physics/outline.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "engine/display/graphics.h"

namespace kettle {
namespace {

constexpr int kSide = 120;
constexpr float kTolerance = 2;
using Figure = std::function<bool(Vec2)>;

// The figure's origin is the bitmap's centre.
Vec2 pixelCentre(int index) {
    const int row = index / kSide;
    return Vec2{static_cast<float>(index % kSide), static_cast<float>(row)} - Vec2{kSide - 1, kSide - 1} / 2;
}

Bitmap draw(const Figure& figure) {
    Bitmap bitmap{kSide, kSide};
    for (int i = 0; i < kSide * kSide; ++i)
        bitmap.pixels.insert(bitmap.pixels.end(), 4, figure(pixelCentre(i)) ? 255 : 0);
    return bitmap;
}

// A point is inside when it lies on the non-negative side of each edge, borders included. This
// relies on the corner order: a piece wound the other way would hold none of its inner points.
bool holds(const ConvexPiece& piece, Vec2 point) {
    for (std::size_t i = 0; i < piece.size(); ++i) {
        if (cross(piece[(i + 1) % piece.size()] - piece[i], point - piece[i]) < 0) return false;
    }
    return true;
}

// Samples 24 directions at distances 1 and 3. The short reach notices thin features that the long
// one would jump across.
bool changesNear(const Figure& figure, Vec2 point) {
    for (int degrees = 0; degrees < 360; degrees += 15) {
        for (const float reach : {1.0F, kTolerance + 1}) {
            if (figure(Affine::of(point, static_cast<float>(degrees))(Vec2{reach, 0})) != figure(point))
                return true;
        }
    }
    return false;
}

TEST(Outline, FillsAFigureAndLeavesItsHollowsFree) {
    const std::pair<const char*, Figure> figures[] = {
        {"disc", [](Vec2 p) { return p.length() < 55; }},
        {"ring", [](Vec2 p) { return p.length() < 55 && p.length() > 35; }},
        {"islands", [](Vec2 p) { return std::abs(p.x) > 20 && std::abs(p.y) > 20; }},
        {"waves", [](Vec2 p) { return std::abs(p.x - 20 * std::sin(p.y / 8)) < 15; }},
        {"thin cup", [](Vec2 p) { return p.x < -59 || p.x > 59 || p.y > 59; }},
        {"nothing", [](Vec2) { return false; }}};
    for (const auto& [name, figure] : figures) {
        const auto pieces =
            traceOutline(draw(figure),
                         {.area = Box::around({}, {kSide, kSide}), .tolerance = kTolerance, .maxCorners = 8});
        EXPECT_LE(pieces.size(), 24U) << name;
        for (const ConvexPiece& piece : pieces) EXPECT_LE(piece.size(), 8U) << name;
        int wrong = 0;
        int opaque = 0;
        int lost = 0;
        for (int i = 0; i < kSide * kSide; ++i) {
            const Vec2 point = pixelCentre(i);
            const bool solid =
                std::ranges::any_of(pieces, [&](const auto& piece) { return holds(piece, point); });
            wrong += solid != figure(point) && !changesNear(figure, point) ? 1 : 0;
            opaque += figure(point) ? 1 : 0;
            lost += figure(point) && !solid ? 1 : 0;
        }
        EXPECT_EQ(wrong, 0) << name;
        // Integer division rounds the one percent down, so the empty figure allows no loss at all.
        EXPECT_LE(lost, opaque / 100) << name;
    }
}

}  // namespace
}  // namespace kettle
