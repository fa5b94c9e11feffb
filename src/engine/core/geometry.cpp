/*
 * Works out the affine maps that `of` builds, `*` chains and `inverse` undoes, and the boxes that
 * they map.
 */
#include "engine/core/geometry.h"

#include <algorithm>

namespace kettle {

Box Box::united(const Box& other) const {
    return {std::min(xMin, other.xMin), std::min(yMin, other.yMin), std::max(xMax, other.xMax),
            std::max(yMax, other.yMax)};
}

Affine Affine::of(Vec2 position, float degrees, Vec2 scale) {
    if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
    const float sine = std::sin(degrees * kRadiansPerDegree);
    const float cosine = std::cos(degrees * kRadiansPerDegree);
    return {Vec2{cosine, sine} * scale.x, Vec2{-sine, cosine} * scale.y, position};
}

// Adds the extents of both mapped edges: a box 4 by 2 turned by 90 degrees becomes 2 by 4 around
// the mapped centre.
Box Affine::operator()(const Box& box) const {
    const Vec2 across = xAxis * box.width();
    const Vec2 down = yAxis * box.height();
    return Box::around((*this)(box.centre()),
                       {std::abs(across.x) + std::abs(down.x), std::abs(across.y) + std::abs(down.y)});
}

Affine Affine::operator*(const Affine& inner) const {
    // Axes are directions, so the inner ones are mapped without the origin; only the inner origin
    // moves.
    const Affine turn{xAxis, yAxis, {}};
    return {turn(inner.xAxis), turn(inner.yAxis), (*this)(inner.origin)};
}

Affine Affine::inverse() const {
    if (!invertible()) return {{}, {}, {}};
    const float determinant = cross(xAxis, yAxis);
    Affine result{Vec2{yAxis.y, -xAxis.y} / determinant, Vec2{-yAxis.x, xAxis.x} / determinant, {}};
    // The origin is still zero here, so only the axes act: scale 2 with origin 6 gives -3.
    result.origin = -result(origin);
    return result;
}

}  // namespace kettle
