#include "engine/display/blur.h"

#include <algorithm>

#include "engine/display/graphics.h"

namespace kettle {
namespace {

constexpr int kChannels = 4;
// Three box blurs in a row are as good as a true bell.
constexpr int kPasses = 3;

// Blurs `count` bytes that lie `stride` apart; the ends count as continued.
void boxBlur(std::uint8_t* first, int count, std::ptrdiff_t stride, int radius, std::vector<int>& line) {
    line.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) line[static_cast<std::size_t>(i)] = first[i * stride];
    const auto at = [&](int i) { return line[static_cast<std::size_t>(std::clamp(i, 0, count - 1))]; };

    const int span = 2 * radius + 1;
    int sum = 0;
    for (int i = -radius; i <= radius; ++i) sum += at(i);
    for (int i = 0; i < count; ++i) {
        first[i * stride] = static_cast<std::uint8_t>((sum + radius) / span);
        sum += at(i + radius + 1) - at(i - radius);
    }
}

void blurLines(Bitmap& bitmap, int lines, std::ptrdiff_t lineStride, int count, std::ptrdiff_t stride,
               float size) {
    if (!(size >= 1)) return;
    const int radius = static_cast<int>(std::min(std::ceil(size / (2 * kPasses)), static_cast<float>(count)));
    std::vector<int> scratch;
    for (int line = 0; line < lines; ++line) {
        for (int pass = 0; pass < kPasses * kChannels; ++pass) {
            boxBlur(bitmap.pixels.data() + line * lineStride + pass % kChannels, count, stride, radius,
                    scratch);
        }
    }
}

}  // namespace

void applyGaussianBlur(Bitmap& bitmap, Vec2 size) {
    const std::ptrdiff_t row = std::ptrdiff_t{bitmap.width} * kChannels;
    blurLines(bitmap, bitmap.height, row, bitmap.width, kChannels, size.x);
    blurLines(bitmap, bitmap.width, kChannels, bitmap.height, row, size.y);
}

}  // namespace kettle
