#pragma once

#include "engine/core/geometry.h"

namespace kettle {

struct Bitmap;

// `size` is the width of the bell across and down, in pixels. It takes the same time for any size.
void applyGaussianBlur(Bitmap& bitmap, Vec2 size);

}  // namespace kettle
