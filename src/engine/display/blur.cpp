/*
 * Blurs a bitmap in place, first along its rows and then along its columns, with repeated box
 * averages. `applyGaussianBlur` describes both directions by strides alone, so `blurLines` serves
 * for either. That copies a line into floats, lets `boxBlur` pass it between two buffers, and
 * writes it back rounded.
 */
#include "engine/display/blur.h"

#include <algorithm>

#include "engine/display/graphics.h"

namespace kettle {
namespace {

constexpr int kChannels = 4;
// Three box blurs in a row are as good as a true bell.
constexpr int kPasses = 3;

using Pixel = std::array<float, kChannels>;

// The ends of the line count as continued.
void boxBlur(const std::vector<Pixel>& line, std::vector<Pixel>& result, int radius) {
    const int last = static_cast<int>(line.size()) - 1;
    const auto at = [&](int i) -> const Pixel& {
        return line[static_cast<std::size_t>(std::clamp(i, 0, last))];
    };
    const float share = 1 / static_cast<float>(2 * radius + 1);
    Pixel sum{};
    // The sum for pixel 0. From there each step adds one pixel and drops one, so the cost of a
    // step does not depend on the radius.
    for (int i = -radius; i <= radius; ++i) std::ranges::transform(sum, at(i), sum.begin(), std::plus());
    for (int i = 0; i <= last; ++i) {
        const Pixel entering = at(i + radius + 1);
        const Pixel leaving = at(i - radius);
        Pixel& blurred = result[static_cast<std::size_t>(i)];
        for (std::size_t channel = 0; channel < kChannels; ++channel) {
            blurred[channel] = sum[channel] * share;
            sum[channel] += entering[channel] - leaving[channel];
        }
    }
}

// Each of the lines has `count` pixels, `stride` bytes apart.
void blurLines(Bitmap& bitmap, int lines, std::ptrdiff_t lineStride, int count, std::ptrdiff_t stride,
               float size, const std::stop_token& stop) {
    // Written as a negation so that NaN is turned away along with sizes below 1.
    if (!(size >= 1)) return;
    // A size of 20 gives ceil(20 / 6) = 4, a window of 9 pixels. The cap at the line's length
    // keeps a huge size within the range of `int`.
    const int radius = static_cast<int>(std::min(std::ceil(size / (2 * kPasses)), static_cast<float>(count)));
    std::vector<Pixel> line(static_cast<std::size_t>(count));
    std::vector<Pixel> spare = line;
    for (int number = 0; number < lines && !stop.stop_requested(); ++number) {
        const auto bytesOf = [&](const Pixel& pixel) {
            // The index comes from the pixel's address, so it must be an element of `line`, not of
            // `spare`. `line.data()` is read afresh because the swaps exchange the buffers.
            return bitmap.pixels.data() + number * lineStride + (&pixel - line.data()) * stride;
        };
        for (Pixel& pixel : line) std::copy_n(bytesOf(pixel), kChannels, pixel.begin());
        for (int pass = 0; pass < kPasses; ++pass) {
            boxBlur(line, spare, radius);
            std::swap(line, spare);
        }
        // Rounding may have crept past either end of a byte's range.
        for (const Pixel& pixel : line) {
            std::ranges::transform(pixel, bytesOf(pixel), [](float value) {
                return static_cast<std::uint8_t>(std::clamp(value + 0.5F, 0.0F, 255.0F));
            });
        }
    }
}

}  // namespace

void applyGaussianBlur(Bitmap& bitmap, Vec2 size, const std::stop_token& stop) {
    const std::ptrdiff_t row = std::ptrdiff_t{bitmap.width} * kChannels;
    blurLines(bitmap, bitmap.height, row, bitmap.width, kChannels, size.x, stop);
    // The strides change places: at a width of 100, columns start 4 bytes apart and their pixels
    // lie 400 bytes apart.
    blurLines(bitmap, bitmap.width, kChannels, bitmap.height, row, size.y, stop);
}

std::size_t blurringBytes(int width, int height) {
    // The 0 keeps a negative side from turning into a huge unsigned number.
    return 2 * sizeof(Pixel) * static_cast<std::size_t>(std::max({width, height, 0}));
}

}  // namespace kettle
