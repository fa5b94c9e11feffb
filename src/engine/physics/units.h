#pragma once

#include <algorithm>
#include <cmath>

#include <box2d/b2_math.h>

#include "engine/core/geometry.h"

// The border between the game's numbers and Box2D's. Box2D aborts on one that it cannot use, so every number
// that crosses is bounded first.
namespace kettle::physics {

inline constexpr float kUnitsPerMetre = 30;
// Far beyond any screen, and still precise to a hundredth of a unit.
inline constexpr float kMaxCoordinate = 100'000;
// For materials, gravity scales and damping.
inline constexpr float kMaxFactor = 1000;

// What is no number counts as 0.
inline float bounded(float value, float least, float most) {
    return std::clamp(std::isnan(value) ? 0 : value, least, most);
}

inline float bounded(float value, float magnitude) {
    return bounded(value, -magnitude, magnitude);
}

inline b2Vec2 toMetres(Vec2 units) {
    return {bounded(units.x, kMaxCoordinate) / kUnitsPerMetre,
            bounded(units.y, kMaxCoordinate) / kUnitsPerMetre};
}

inline Vec2 toUnits(b2Vec2 metres) {
    return Vec2{metres.x, metres.y} * kUnitsPerMetre;
}

}  // namespace kettle::physics
