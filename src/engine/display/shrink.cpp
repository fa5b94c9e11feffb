#include "engine/display/shrink.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/display/graphics.h"

namespace kettle {
namespace {

constexpr int kChannels = 4;

struct Size {
    int width;
    int height;
};

// Nothing when it fits already.
std::optional<Size> fitted(int width, int height, int longestSide) {
    const int longest = std::max(width, height);
    if (longest <= longestSide || longestSide < 1) return std::nullopt;
    const float scale = static_cast<float>(longestSide) / static_cast<float>(longest);
    return Size{std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale))),
                std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)))};
}

// Where each of the `to` new pixels of a line begins among its `from` old ones; the last entry is `from`.
std::vector<int> boundaries(int from, int to) {
    std::vector<int> starts(static_cast<std::size_t>(to) + 1);
    for (int i = 0; i <= to; ++i)
        starts[static_cast<std::size_t>(i)] = static_cast<int>(std::int64_t{i} * from / to);
    return starts;
}

}  // namespace

// A new row at a time: the old rows that it covers are summed across into one row of sums, so that each old
// pixel is read once and the sums take no more memory than a row.
float shrinkToFit(Bitmap& bitmap, int longestSide, const std::stop_token& stop) {
    const std::optional<Size> size = fitted(bitmap.width, bitmap.height, longestSide);
    if (!size) return 1;
    const auto [width, height] = *size;
    const std::vector<int> columns = boundaries(bitmap.width, width);
    const std::vector<int> rows = boundaries(bitmap.height, height);

    const auto across = static_cast<std::size_t>(width) * kChannels;
    Bitmap shrunk{width, height, std::vector<std::uint8_t>(across * static_cast<std::size_t>(height))};
    std::vector<std::uint32_t> sums(across);
    for (int y = 0; y < height; ++y) {
        if (stop.stop_requested()) return 1;
        std::ranges::fill(sums, 0);
        for (int old = rows[y]; old < rows[y + 1]; ++old) {
            const std::uint8_t* row = bitmap.pixels.data() + std::size_t{kChannels} * bitmap.width * old;
            for (int x = 0; x < width; ++x) {
                for (int column = columns[x]; column < columns[x + 1]; ++column) {
                    for (int channel = 0; channel < kChannels; ++channel)
                        sums[x * kChannels + channel] += row[column * kChannels + channel];
                }
            }
        }
        std::uint8_t* out = shrunk.pixels.data() + across * static_cast<std::size_t>(y);
        for (std::size_t i = 0; i < across; ++i) {
            const auto count =
                static_cast<std::uint32_t>(rows[y + 1] - rows[y]) *
                static_cast<std::uint32_t>(columns[i / kChannels + 1] - columns[i / kChannels]);
            out[i] = static_cast<std::uint8_t>((sums[i] + count / 2) / count);
        }
    }
    const float scale =
        static_cast<float>(longestSide) / static_cast<float>(std::max(bitmap.width, bitmap.height));
    bitmap = std::move(shrunk);
    return scale;  // exactly so along the longest side
}

std::size_t shrinkingBytes(int width, int height, int longestSide) {
    const std::optional<Size> size = fitted(width, height, longestSide);
    if (!size) return 0;
    const std::size_t row = std::size_t{kChannels} * static_cast<std::size_t>(size->width);
    return row * static_cast<std::size_t>(size->height) + row * sizeof(std::uint32_t);
}

}  // namespace kettle
