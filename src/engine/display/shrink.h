#pragma once

#include <cstddef>
#include <stop_token>

namespace kettle {

struct Bitmap;

// Makes the bitmap no wider or taller than `longestSide`, keeping its shape: each new pixel is the average of
// the old ones that it covers. Answers by how much it shrank (exactly so along the longest side), 1 when it
// was small enough already. Once `stop` is asked for, it gives up and leaves the bitmap as it was.
float shrinkToFit(Bitmap& bitmap, int longestSide, const std::stop_token& stop = {});

// What `shrinkToFit` holds beyond its input, for a bitmap of that size: the new pixels and a row of sums.
[[nodiscard]] std::size_t shrinkingBytes(int width, int height, int longestSide);

}  // namespace kettle
