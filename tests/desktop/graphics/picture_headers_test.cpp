#include <algorithm>
#include <cmath>
#include <cstddef>
#include <random>

#include <gtest/gtest.h>

#include "desktop/graphics/picture_files.h"
#include "support/picture_makers.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*allocated)(const volatile void*, std::size_t),
                                              void (*freed)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* block);
}
#endif

namespace kettle::desktop {
namespace {

using test::JpegKind;
using test::PngKind;

// The bytes that this thread has taken from the allocator and not given back, at their most, while one is
// alive: the allocator calls back on every thread for every block.
class AllocationPeak {
public:
    AllocationPeak() { metering = this; }
    AllocationPeak(const AllocationPeak&) = delete;
    AllocationPeak& operator=(const AllocationPeak&) = delete;
    ~AllocationPeak() { metering = nullptr; }

    [[nodiscard]] std::size_t bytes() const { return peak_; }

    // False where the allocator cannot be watched.
    static bool watch() {
#if defined(__SANITIZE_ADDRESS__)
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(allocated, freed) != 0;
        return installed;
#else
        return false;
#endif
    }

private:
#if defined(__SANITIZE_ADDRESS__)
    static void allocated(const volatile void* /*block*/, std::size_t size) {
        if (AllocationPeak* peak = metering) {
            peak->now_ += static_cast<std::ptrdiff_t>(size);
            peak->peak_ =
                std::max(peak->peak_, static_cast<std::size_t>(std::max<std::ptrdiff_t>(peak->now_, 0)));
        }
    }
    static void freed(const volatile void* block) {
        if (AllocationPeak* peak = metering)
            peak->now_ -= static_cast<std::ptrdiff_t>(__sanitizer_get_allocated_size(block));
    }
#endif

    static thread_local AllocationPeak* metering;
    std::ptrdiff_t now_ = 0;
    std::size_t peak_ = 0;
};

thread_local AllocationPeak* AllocationPeak::metering = nullptr;

std::vector<std::uint8_t> noise(std::size_t count) {
    std::mt19937 random(5);
    std::vector<std::uint8_t> samples(count);
    for (std::uint8_t& sample : samples) sample = static_cast<std::uint8_t>(random());
    return samples;
}

// Of noise, `kWide` as wide as it is high: the rows of samples count with the width alone.
constexpr int kWide = 8;

std::string jpegOf(const JpegKind& kind, int components, int height, int wide = 1) {
    const int width = height * wide;
    return test::jpegOf(kind, noise(static_cast<std::size_t>(components) * width * height), components, width,
                        height);
}

std::string pngOf(const PngKind& kind, bool interlaced, int height, int wide = 1) {
    const int width = height * wide;
    const std::size_t count = static_cast<std::size_t>(test::channelsOf(kind)) * width * height;
    std::vector<std::uint16_t> samples(count);
    const std::uint32_t values = kind.palette.empty() ? 1U << static_cast<unsigned>(kind.depth) : 16;
    std::mt19937 random(6);
    for (std::uint16_t& sample : samples) sample = static_cast<std::uint16_t>(random() % values);
    return test::pngOf(kind, interlaced, width, height, samples);
}

// What the header tells decides how many decodings run side by side, so it is what each holds at its most,
// and not much more, whatever the kind of picture and however far it is scaled down.
TEST(PictureHeaders, TellWhatTheirDecodingHoldsAtItsMost) {
    if (!AllocationPeak::watch()) GTEST_SKIP() << "the allocator cannot be watched in this build";
    constexpr int kSide = 1000;
    constexpr int kShort = 500;  // of a wide one
    std::vector<png_color> palette(16);
    for (std::size_t i = 0; i < palette.size(); ++i)
        palette[i] = {static_cast<png_byte>(i * 16), static_cast<png_byte>(i * 9), 40};
    const struct {
        const char* what;
        std::string file;
        int wide = 1;
    } pictures[] = {
        {"baseline JPEG, 4:4:4", jpegOf({"", JCS_YCbCr, false, 0, {}, true}, 3, kSide)},
        {"baseline JPEG, 4:2:0", jpegOf({"", JCS_YCbCr}, 3, kSide)},
        {"baseline JPEG, 4:2:0, wide", jpegOf({"", JCS_YCbCr}, 3, kShort, kWide), kWide},
        {"baseline JPEG, grey", jpegOf({"", JCS_GRAYSCALE}, 1, kSide)},
        {"progressive JPEG, 4:4:4", jpegOf({"", JCS_YCbCr, true, 0, {}, true}, 3, kSide)},
        {"progressive JPEG, 4:4:4, wide", jpegOf({"", JCS_YCbCr, true, 0, {}, true}, 3, kShort, kWide),
         kWide},
        {"progressive JPEG, 4:2:0", jpegOf({"", JCS_YCbCr, true}, 3, kSide)},
        {"progressive JPEG, grey", jpegOf({"", JCS_GRAYSCALE, true}, 1, kSide)},
        {"JPEG of inks", jpegOf({"", JCS_CMYK}, 4, kSide)},
        {"JPEG of inks in luminance, wide", jpegOf({"", JCS_YCCK}, 4, kShort, kWide), kWide},
        {"progressive JPEG of inks in luminance", jpegOf({"", JCS_YCCK, true}, 4, kSide)},
        {"PNG of 8 bits", pngOf({"", PNG_COLOR_TYPE_RGB, 8}, false, kSide)},
        {"PNG of 16 bits with alpha and a gamma, wide",
         pngOf({.what = "", .colourType = PNG_COLOR_TYPE_RGBA, .depth = 16, .gamma = 0.3}, false, kShort,
               kWide),
         kWide},
        {"PNG of 16 bits, interlaced", pngOf({"", PNG_COLOR_TYPE_RGB, 16}, true, kSide)},
        {"PNG of a palette", pngOf({"", PNG_COLOR_TYPE_PALETTE, 8, palette}, false, kSide)},
    };
    for (const auto& [kind, file, wide] : pictures) {
        const int height = wide == 1 ? kSide : kShort;
        for (const int longestSide : {0, 8000, 999, 500, 130, 1}) {
            SCOPED_TRACE(testing::Message() << kind << " to " << longestSide);
            const std::optional<PictureHeader> header = readPictureHeader(file, longestSide);
            ASSERT_TRUE(header);
            EXPECT_EQ(header->width, height * wide);
            EXPECT_EQ(header->height, height);
            std::optional<Bitmap> decoded;
            std::size_t held = 0;
            {
                const AllocationPeak peak;
                decoded = decodePictureIn(file, {}, longestSide);
                held = peak.bytes();
            }
            ASSERT_TRUE(decoded);
            EXPECT_GE(header->decodingBytes, held);
            EXPECT_LE(header->decodingBytes, held * 3 / 2 + kDecoderBytes);
        }
    }
}

// What is refused from its header alone is refused before it is decoded, and the other way round.
TEST(PictureHeaders, AreRefusedWhereTheDecodingWouldRefuseThem) {
    const std::string stream = test::zlibOf({{std::string(1 + 3 * 4, '\0'), 4}});
    const struct {
        const char* what;
        std::string file;
        bool taken;
    } cases[] = {
        {"a PNG", test::pngOfStream({"", PNG_COLOR_TYPE_RGB, 8}, false, 4, 4, stream, 100), true},
        {"a PNG of a depth that its colours cannot have",
         test::pngOfStream({"", PNG_COLOR_TYPE_RGB, 4}, false, 4, 4, stream, 100), false},
        {"a PNG of a palette too deep",
         test::pngOfStream({"", PNG_COLOR_TYPE_PALETTE, 16}, false, 4, 4, stream, 100), false},
        {"a PNG of no colour type", test::pngOfStream({"", 5, 8}, false, 4, 4, stream, 100), false},
        {"a JPEG of two components", jpegOf({"", JCS_UNKNOWN}, 2, 16), false},
    };
    for (const auto& [what, file, taken] : cases) {
        SCOPED_TRACE(what);
        EXPECT_EQ(readPictureHeader(file).has_value(), taken);
        EXPECT_EQ(decodePictureIn(file).has_value(), taken);
    }
}

// A slope in each channel, and waves across it: smooth, as photographs are.
std::vector<std::uint8_t> photograph(int width, int height) {
    std::vector<std::uint8_t> samples;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            samples.push_back(static_cast<std::uint8_t>(x * 255 / width));
            samples.push_back(static_cast<std::uint8_t>(y * 255 / height));
            samples.push_back(static_cast<std::uint8_t>(128 + 100 * std::sin(x / 40.0 + y / 70.0)));
        }
    }
    return samples;
}

// Each pixel the mean of the square of `factor` × `factor` of the whole picture that it covers.
Bitmap shrunk(const Bitmap& whole, int factor) {
    Bitmap small{whole.width / factor, whole.height / factor, {}};
    for (int y = 0; y < small.height; ++y) {
        for (int x = 0; x < small.width; ++x) {
            for (int channel = 0; channel < 4; ++channel) {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                        sum +=
                            whole.pixels[4 * ((y * factor + dy) * whole.width + x * factor + dx) + channel];
                small.pixels.push_back(static_cast<std::uint8_t>(sum / (factor * factor)));
            }
        }
    }
    return small;
}

// A JPEG larger than the side asked for is decoded at the smallest eighth of its size that is still as
// large along its longest side, for little more than that costs, with the colours of the whole shrunk.
TEST(PictureHeaders, AJpegLargerThanTheSideAskedForComesOutAtTheSmallestEighthThatIsAsLarge) {
    constexpr int kWidth = 1000;
    constexpr int kHeight = 600;
    const std::string jpeg = test::jpegOf({"", JCS_YCbCr}, photograph(kWidth, kHeight), 3, kWidth, kHeight);
    const std::string png = test::pngOf({"", PNG_COLOR_TYPE_RGB, 8}, false, kWidth, kHeight, [&] {
        const std::vector<std::uint8_t> samples = photograph(kWidth, kHeight);
        return std::vector<std::uint16_t>(samples.begin(), samples.end());
    }());
    const std::optional<Bitmap> whole = decodePictureIn(jpeg);
    ASSERT_TRUE(whole);
    const struct {
        int longestSide;
        int eighths;  // of its size that it comes out at
    } cases[] = {{0, 8},   {2000, 8}, {1000, 8}, {999, 8}, {875, 7}, {626, 6},
                 {501, 5}, {500, 4},  {251, 3},  {126, 2}, {125, 1}, {1, 1}};
    for (const auto& [longestSide, eighths] : cases) {
        SCOPED_TRACE(longestSide);
        const std::optional<Bitmap> decoded = decodePictureIn(jpeg, {}, longestSide);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->width, (kWidth * eighths + 7) / 8);
        EXPECT_EQ(decoded->height, (kHeight * eighths + 7) / 8);
        const std::optional<Bitmap> ofPng = decodePictureIn(png, {}, longestSide);
        ASSERT_TRUE(ofPng);
        EXPECT_EQ(ofPng->width, kWidth);
        if (8 % eighths != 0) continue;
        const Bitmap expected = shrunk(*whole, 8 / eighths);
        double difference = 0;
        for (std::size_t i = 0; i < expected.pixels.size(); ++i)
            difference += std::abs(expected.pixels[i] - decoded->pixels[i]);
        EXPECT_LT(difference / static_cast<double>(expected.pixels.size()), 2.0);
    }
}

}  // namespace
}  // namespace kettle::desktop
