#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/geometry.h"

namespace kettle {

struct Bitmap;

// The corners of a convex polygon, in order.
using ConvexPiece = std::vector<Vec2>;

struct TraceParams {
    Box area;  // what the bitmap is stretched over; it may be mirrored
    float tolerance;
    std::size_t maxCorners;  // of a piece; at least 4
};

// Convex pieces that together fill the opaque part of a bitmap, whatever its hollows, holes and islands.
std::vector<ConvexPiece> traceOutline(const Bitmap& bitmap, const TraceParams& params);

}  // namespace kettle
