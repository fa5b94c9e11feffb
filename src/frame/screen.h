#pragma once

#include "engine/core/geometry.h"

namespace kettle {

class Display;

// The screen's measures as the game lays itself out by them. The edges are those of the whole view, also
// where the letterbox covers some of it.
struct Screen {
    explicit Screen(const Display& display);

    [[nodiscard]] Vec2 centre() const { return {mX, mY}; }
    [[nodiscard]] Vec2 actualSize() const { return {Xa, Ya}; }

    float X, Y;    // the content area's size
    float Xa, Ya;  // the view's size
    float mX, mY;
    float mXa, mYa;
    float minY;
    float TOP, BOTTOM, LEFT, RIGHT;
};

}  // namespace kettle
