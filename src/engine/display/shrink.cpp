#include "engine/display/shrink.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/display/graphics.h"

namespace kettle {
namespace {

constexpr int kChannels = 4;

// Where each of the `to` new pixels of a line begins among its `from` old ones; the last entry is `from`.
std::vector<int> boundaries(int from, int to) {
    std::vector<int> starts(static_cast<std::size_t>(to) + 1);
    for (int i = 0; i <= to; ++i)
        starts[static_cast<std::size_t>(i)] = static_cast<int>(std::int64_t{i} * from / to);
    return starts;
}

}  // namespace

// Across first, into sums, then down, so that each old pixel is read once.
float shrinkToFit(Bitmap& bitmap, int longestSide, const std::stop_token& stop) {
    const int longest = std::max(bitmap.width, bitmap.height);
    if (longest <= longestSide || longestSide < 1) return 1;
    const float scale = static_cast<float>(longestSide) / static_cast<float>(longest);
    const int width = std::max(1, static_cast<int>(std::lround(static_cast<float>(bitmap.width) * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(static_cast<float>(bitmap.height) * scale)));
    const std::vector<int> columns = boundaries(bitmap.width, width);
    const std::vector<int> rows = boundaries(bitmap.height, height);

    const auto across = static_cast<std::size_t>(width) * kChannels;
    std::vector<std::uint32_t> sums(across * static_cast<std::size_t>(bitmap.height));
    for (int y = 0; y < bitmap.height; ++y) {
        if (stop.stop_requested()) return 1;
        const std::uint8_t* row = bitmap.pixels.data() + std::size_t{kChannels} * bitmap.width * y;
        std::uint32_t* sum = sums.data() + across * static_cast<std::size_t>(y);
        for (int x = 0; x < width; ++x) {
            for (int old = columns[x]; old < columns[x + 1]; ++old) {
                for (int channel = 0; channel < kChannels; ++channel)
                    sum[x * kChannels + channel] += row[old * kChannels + channel];
            }
        }
    }

    Bitmap shrunk{width, height, std::vector<std::uint8_t>(across * static_cast<std::size_t>(height))};
    for (int y = 0; y < height; ++y) {
        if (stop.stop_requested()) return 1;
        std::uint8_t* out = shrunk.pixels.data() + across * static_cast<std::size_t>(y);
        for (std::size_t i = 0; i < across; ++i) {
            std::uint32_t total = 0;
            for (int old = rows[y]; old < rows[y + 1]; ++old) total += sums[across * old + i];
            const auto count =
                static_cast<std::uint32_t>(rows[y + 1] - rows[y]) *
                static_cast<std::uint32_t>(columns[i / kChannels + 1] - columns[i / kChannels]);
            out[i] = static_cast<std::uint8_t>((total + count / 2) / count);
        }
    }
    bitmap = std::move(shrunk);
    return scale;  // exactly so along the longest side
}

}  // namespace kettle
