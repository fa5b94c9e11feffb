/*
 * Checks shrinkToFit against a slow block average. One test fills bitmaps with noise, shrinks them
 * in place and compares size, returned scale and bytes with averaged(); the other requests a stop
 * before the call and expects the size kept and a scale of 1.
 */
#include "engine/display/shrink.h"

#include <cstdint>
#include <random>

#include <gtest/gtest.h>

#include "engine/display/graphics.h"

namespace kettle {
namespace {

// Each new pixel the rounded average of the old ones whose block it covers, worked out the slow way.
Bitmap averaged(const Bitmap& old, int width, int height) {
    Bitmap shrunk{width, height, {}};
    // The first old index of block i, rounded down: 7 columns into 3 start at 0, 2 and 4 and end
    // at 7, so blocks of 2, 2 and 3 leave no gap or overlap. No block is empty while the new side
    // is no longer than the old, which keeps count above zero.
    const auto start = [](int i, int from, int to) { return static_cast<int>(std::int64_t{i} * from / to); };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int channel = 0; channel < 4; ++channel) {
                std::uint32_t sum = 0;
                std::uint32_t count = 0;
                for (int oldY = start(y, old.height, height); oldY < start(y + 1, old.height, height);
                     ++oldY) {
                    for (int oldX = start(x, old.width, width); oldX < start(x + 1, old.width, width);
                         ++oldX) {
                        sum += old.pixels[4 * (static_cast<std::size_t>(oldY) * old.width + oldX) + channel];
                        ++count;
                    }
                }
                // Half the count makes the division round to nearest: a sum of 9 over 6 pixels
                // gives (9 + 3) / 6 = 2.
                shrunk.pixels.push_back(static_cast<std::uint8_t>((sum + count / 2) / count));
            }
        }
    }
    return shrunk;
}

TEST(Shrink, EachNewPixelIsTheAverageOfTheOldOnesItCovers) {
    struct Case {
        int width, height, longestSide;
        int newWidth, newHeight;
    };
    std::mt19937 random(7);
    // The shorter side rounds to nearest, as 5 * 4 / 7 = 2.86 gives 3, but stays at least 1, as 1
    // * 2 / 9 does. The last case already fits.
    for (const Case& c : {Case{7, 5, 3, 3, 2},
                          {5, 7, 4, 3, 4},
                          {101, 33, 10, 10, 3},
                          {1, 9, 2, 1, 2},
                          {9, 1, 4, 4, 1},
                          {640, 479, 97, 97, 73},
                          {3, 3, 3, 3, 3}}) {
        SCOPED_TRACE(testing::Message() << c.width << " × " << c.height << " to " << c.longestSide);
        Bitmap bitmap{c.width, c.height, std::vector<std::uint8_t>(std::size_t{4} * c.width * c.height)};
        for (std::uint8_t& byte : bitmap.pixels) byte = static_cast<std::uint8_t>(random());
        const Bitmap old = bitmap;
        const float scale = shrinkToFit(bitmap, c.longestSide);
        ASSERT_EQ(bitmap.width, c.newWidth);
        ASSERT_EQ(bitmap.height, c.newHeight);
        EXPECT_FLOAT_EQ(scale, static_cast<float>(std::max(c.newWidth, c.newHeight)) /
                                   static_cast<float>(std::max(c.width, c.height)));
        EXPECT_EQ(bitmap.pixels, averaged(old, c.newWidth, c.newHeight).pixels);
    }
}

TEST(Shrink, AStopLeavesTheBitmapAsItWas) {
    Bitmap bitmap{64, 64, std::vector<std::uint8_t>(std::size_t{4} * 64 * 64, 9)};
    std::stop_source stopper;
    stopper.request_stop();
    EXPECT_EQ(shrinkToFit(bitmap, 8, stopper.get_token()), 1);
    EXPECT_EQ(bitmap.width, 64);
    EXPECT_EQ(bitmap.pixels.size(), std::size_t{4} * 64 * 64);
}

}  // namespace
}  // namespace kettle
