#pragma once

#include <cstddef>
#include <stop_token>

#include "engine/core/geometry.h"

namespace kettle {

struct Bitmap;

// `size` is the width of the bell across and down, in pixels. It takes the same time for any size. Once
// `stop` is asked for, the lines not yet begun are left as they are.
void applyGaussianBlur(Bitmap& bitmap, Vec2 size, const std::stop_token& stop = {});

// What `applyGaussianBlur` holds beyond the bitmap, for one of that size: two lines along its longer side.
[[nodiscard]] std::size_t blurringBytes(int width, int height);

}  // namespace kettle
