#include "desktop/graphics/picture_files.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "desktop/folders.h"
#include "support/picture_makers.h"

namespace kettle::desktop {
namespace {

using test::JpegKind;
using test::PngKind;

constexpr int kWidth = 3;
constexpr int kHeight = 2;

// Red, so that the order of the channels shows.
std::string smallJpeg() {
    Bitmap red{kWidth, kHeight, std::vector<std::uint8_t>(4 * kWidth * kHeight, 255)};
    for (std::size_t i = 0; i < red.pixels.size(); i += 4) red.pixels[i + 1] = red.pixels[i + 2] = 0;
    return encodeJpeg(red).value();
}

// The same file with fill bytes before the marker of each segment up to the scan, as some encoders write it.
std::string withFillBytes(const std::string& jpeg, std::size_t fill) {
    constexpr unsigned char kStartOfScan = 0xDA;
    std::string filled = jpeg.substr(0, 2);
    std::size_t at = 2;
    while (static_cast<unsigned char>(jpeg.at(at + 1)) != kStartOfScan) {
        const std::size_t length =
            static_cast<unsigned char>(jpeg.at(at + 2)) * 256U + static_cast<unsigned char>(jpeg.at(at + 3));
        filled += std::string(fill, '\xFF') + jpeg.substr(at, 2 + length);
        at += 2 + length;
    }
    return filled + jpeg.substr(at);
}

// Of one colour.
std::string jpegOf(const JpegKind& kind, const std::vector<std::uint8_t>& pixel, int side) {
    std::vector<std::uint8_t> samples;
    for (int i = 0; i < side * side; ++i) samples.insert(samples.end(), pixel.begin(), pixel.end());
    return test::jpegOf(kind, samples, static_cast<int>(pixel.size()), side);
}

// A grey picture's progression of one coefficient a scan at full precision, after as many scans of the DC
// coefficient, of one more bit each: 64 scans with one of those.
std::vector<jpeg_scan_info> oneCoefficientAScan(int dcScans) {
    std::vector<jpeg_scan_info> script;
    for (int bit = dcScans - 1; bit >= 0; --bit)
        script.push_back({1, {0}, 0, 0, bit == dcScans - 1 ? 0 : bit + 1, bit});
    for (int coefficient = 1; coefficient < 64; ++coefficient)
        script.push_back({1, {0}, coefficient, coefficient, 0, 0});
    return script;
}

TEST(PictureFiles, AJpegOfAnyColourSpaceProgressionOrRestartsDrawsItsColours) {
    constexpr int kSide = 40;
    // Adobe's inks are stored the other way round: this is little cyan, much magenta, no yellow, no black.
    const std::vector<std::uint8_t> inks{215, 55, 255, 255};
    const struct {
        JpegKind kind;
        std::vector<std::uint8_t> pixel;
        std::array<int, 3> seen;
    } cases[] = {
        {{"baseline", JCS_YCbCr, false, 0}, {200, 40, 90}, {200, 40, 90}},
        {{"progressive", JCS_YCbCr, true, 0}, {200, 40, 90}, {200, 40, 90}},
        {{"with restarts", JCS_YCbCr, false, 1}, {200, 40, 90}, {200, 40, 90}},
        {{"grey", JCS_GRAYSCALE, false, 0}, {120}, {120, 120, 120}},
        {{"grey, progressive", JCS_GRAYSCALE, true, 0}, {120}, {120, 120, 120}},
        {{"grey, in as many scans as an encoder makes", JCS_GRAYSCALE, true, 0, oneCoefficientAScan(1)},
         {120},
         {120, 120, 120}},
        {{"of inks", JCS_CMYK, false, 0}, inks, {215, 55, 255}},
        {{"of inks in luminance", JCS_YCCK, false, 0}, inks, {215, 55, 255}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.kind.what);
        const std::optional<Bitmap> bitmap = decodePictureIn(jpegOf(test.kind, test.pixel, kSide));
        ASSERT_TRUE(bitmap);
        ASSERT_EQ(bitmap->width, kSide);
        const std::size_t middle = 4 * (kSide * kSide / 2 + kSide / 2);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(bitmap->pixels[middle + i], test.seen[i], 4) << i;
        EXPECT_EQ(bitmap->pixels[middle + 3], 255);
    }
}

TEST(PictureFiles, AJpegMayHaveFillBytesBeforeAnyMarker) {
    const TemporaryFolder folder;
    for (const std::size_t fill : {0, 1, 7}) {
        SCOPED_TRACE(fill);
        const std::string jpeg = withFillBytes(smallJpeg(), fill);
        const std::optional<Bitmap> bitmap = decodePictureIn(jpeg);
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->width, kWidth);
        EXPECT_EQ(bitmap->height, kHeight);
        EXPECT_GT(bitmap->pixels[0], 240);
        EXPECT_LT(bitmap->pixels[1] + bitmap->pixels[2], 20);
        EXPECT_EQ(bitmap->pixels[3], 255);

        const std::string path = folder.path() + "/filled.jpg";
        std::ofstream(path, std::ios::binary) << jpeg;
        EXPECT_EQ(measurePicture(path), (Vec2{kWidth, kHeight}));
    }
}

// A picture is cut short when its end is missing, as a download cut off would leave it; what follows its end,
// as a newline or the zeros of a block, is no matter. Decoding and measuring tell the two alike. The image
// library would only warn of a JPEG whose data end too soon, and draw the rest grey.
TEST(PictureFiles, APictureCutShortIsRefusedAndOneWithBytesAfterItsEndIsTaken) {
    constexpr int kSide = 64;
    Bitmap noise{kSide, kSide, std::vector<std::uint8_t>(4 * kSide * kSide)};
    for (std::size_t i = 0; i < noise.pixels.size(); ++i)
        noise.pixels[i] = static_cast<std::uint8_t>(i * 7919 % 251);
    const std::pair<const char*, std::string> kinds[] = {{"PNG", encodePng(noise).value()},
                                                         {"JPEG", encodeJpeg(noise).value()}};
    const std::pair<const char*, std::function<std::string(const std::string&)>> cases[] = {
        {"whole", [](const std::string& file) { return file; }},
        {"and a newline", [](const std::string& file) { return file + "\n"; }},
        {"and 64 zeros", [](const std::string& file) { return file + std::string(64, '\0'); }},
        {"and another picture's end", [](const std::string& file) { return file + "IEND\xFF\xD9"; }},
        {"cut in its data", [](const std::string& file) { return file.substr(0, file.size() * 2 / 3); }},
        {"without its last byte", [](const std::string& file) { return file.substr(0, file.size() - 1); }},
        {"without its last two bytes",
         [](const std::string& file) { return file.substr(0, file.size() - 2) + std::string(2, '\0'); }},
    };

    const TemporaryFolder folder;
    const std::string path = folder.path() + "/picture";
    for (const auto& [kind, file] : kinds) {
        const std::optional<Bitmap> whole = decodePictureIn(file);
        ASSERT_TRUE(whole) << kind;
        for (const auto& [what, make] : cases) {
            SCOPED_TRACE(testing::Message() << kind << " " << what);
            const std::string content = make(file);
            const bool taken = content.starts_with(file);
            std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
            const std::optional<Bitmap> decoded = decodePictureIn(content);
            EXPECT_EQ(decoded.has_value(), taken);
            if (decoded) {
                EXPECT_EQ(decoded->pixels, whole->pixels);
            }
            EXPECT_EQ(decodePicture(path).has_value(), taken);
            EXPECT_EQ(measurePicture(path), taken ? std::optional(Vec2{kSide, kSide}) : std::nullopt);
        }
    }
}

std::vector<std::uint8_t> noiseSamples(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> samples(count);
    for (std::uint8_t& sample : samples) sample = static_cast<std::uint8_t>(random());
    return samples;
}

// The same file with the width and height of its frame changed.
std::string withFrameOf(std::string jpeg, int side) {
    std::size_t at = 2;
    while (jpeg.at(at + 1) != '\xC0' && jpeg.at(at + 1) != '\xC2') {
        at += 2 + static_cast<unsigned char>(jpeg.at(at + 2)) * 256U +
              static_cast<unsigned char>(jpeg.at(at + 3));
    }
    for (const std::size_t field : {at + 5, at + 7}) {
        jpeg[field] = static_cast<char>(side >> 8);
        jpeg[field + 1] = static_cast<char>(side & 0xFF);
    }
    return jpeg;
}

// Its last scan, from its marker to the end of the image, again and again.
std::string withLastScanRepeated(const std::string& jpeg, int times) {
    const std::size_t last = jpeg.rfind("\xFF\xDA");
    const std::size_t end = jpeg.rfind("\xFF\xD9");
    std::string repeated = jpeg.substr(0, end);
    for (int i = 0; i < times; ++i) repeated += jpeg.substr(last, end - last);
    return repeated + "\xFF\xD9";
}

// The library would draw what damaged data lack in grey, and decode for as long as scans keep coming.
TEST(PictureFiles, AJpegWhoseDataAreDamagedOrThatHasMoreScansThanAnEncoderMakesIsRefused) {
    constexpr int kSide = 64;
    constexpr std::size_t kDamage = 200;
    const std::vector<std::uint8_t> noise = noiseSamples(3 * kSide * kSide, 1);
    const std::pair<const char*, std::string> kinds[] = {
        {"baseline", test::jpegOf({"", JCS_YCbCr}, noise, 3, kSide)},
        {"progressive", test::jpegOf({"", JCS_YCbCr, true}, noise, 3, kSide)},
        {"with restarts", test::jpegOf({"", JCS_YCbCr, false, 1}, noise, 3, kSide)},
    };
    const auto overMiddle = [](std::string file, const std::vector<std::uint8_t>& bytes) {
        std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(file.size() / 2));
        return file;
    };
    const struct {
        const char* what;
        std::function<std::string(const std::string&)> make;
        bool taken;
    } cases[] = {
        {"whole", [](const std::string& file) { return file; }, true},
        {"and bytes after its end", [](const std::string& file) { return file + std::string(64, '\0'); },
         true},
        {"with zeros over the middle of its data",
         [&](const std::string& file) { return overMiddle(file, std::vector<std::uint8_t>(kDamage)); },
         false},
        {"with random bytes over the middle of its data",
         [&](const std::string& file) { return overMiddle(file, noiseSamples(kDamage, 2)); }, false},
        {"cut at half its length and given an end",
         [](const std::string& file) { return file.substr(0, file.size() / 2) + "\xFF\xD9"; }, false},
        {"whose frame claims far more than its data",
         [](const std::string& file) { return withFrameOf(file, 4096); }, false},
        {"with its last scan repeated",
         [](const std::string& file) { return withLastScanRepeated(file, 100); }, false},
    };
    for (const auto& [kind, file] : kinds) {
        for (const auto& test : cases) {
            SCOPED_TRACE(testing::Message() << kind << " " << test.what);
            EXPECT_EQ(decodePictureIn(test.make(file)).has_value(), test.taken);
        }
    }

    const std::vector<std::uint8_t> grey(kSide * kSide, 120);
    const std::string oneScanTooMany =
        test::jpegOf({"", JCS_GRAYSCALE, true, 0, oneCoefficientAScan(2)}, grey, 1, kSide);
    EXPECT_FALSE(decodePictureIn(oneScanTooMany)) << "65 scans, each of them sound";
}

// What a pixel of the samples looks like on screen: premultiplied RGBA of 8 bits, with 16-bit samples taken
// as sRGB, as screens and browsers take those of a file that says nothing of its colours.
std::array<std::uint8_t, 4> seenOf(const PngKind& kind, const std::uint16_t* pixel) {
    const auto to8 = [&](std::uint32_t sample) {
        const std::uint32_t most = (1U << static_cast<unsigned>(kind.depth)) - 1;
        return static_cast<std::uint8_t>((sample * 255 + most / 2) / most);
    };
    std::array<std::uint8_t, 4> rgba{};
    const int channels = test::channelsOf(kind);
    if (!kind.palette.empty()) {
        const png_color colour = kind.palette.at(pixel[0]);
        rgba = {colour.red, colour.green, colour.blue,
                pixel[0] < kind.paletteAlphas.size() ? kind.paletteAlphas[pixel[0]] : png_byte{255}};
    } else {
        const bool grey = channels <= 2;
        for (int i = 0; i < 3; ++i) rgba[i] = to8(pixel[grey ? 0 : i]);
        const bool clear =
            !kind.transparent.empty() && std::equal(kind.transparent.begin(), kind.transparent.end(), pixel);
        rgba[3] = channels % 2 == 0 ? to8(pixel[channels - 1]) : clear ? 0 : 255;
    }
    for (int i = 0; i < 3; ++i) rgba[i] = static_cast<std::uint8_t>((rgba[i] * rgba[3] + 127) / 255);
    return rgba;
}

std::size_t differences(const std::vector<std::uint8_t>& one, const std::vector<std::uint8_t>& other) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < std::min(one.size(), other.size()); ++i) count += one[i] != other[i] ? 1 : 0;
    return count + std::max(one.size(), other.size()) - std::min(one.size(), other.size());
}

// The pixels of each pass of an interlaced picture are spread over the rows of those before; at 16 bits a
// channel that once went wrong for most of them.
TEST(PictureFiles, AnInterlacedPngDrawsExactlyAsItsTwinThatIsNot) {
    constexpr int kSide = 32;
    std::vector<png_color> palette(16);
    for (std::size_t i = 0; i < palette.size(); ++i)
        palette[i] = {static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i * 9),
                      static_cast<png_byte>(i * 5)};
    const PngKind kinds[] = {
        {"grey of 4 bits", PNG_COLOR_TYPE_GRAY, 4},
        {"grey", PNG_COLOR_TYPE_GRAY, 8},
        {"grey of 16 bits", PNG_COLOR_TYPE_GRAY, 16},
        {"grey of 16 bits with a transparent one", PNG_COLOR_TYPE_GRAY, 16, {}, {}, {7}},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {"grey and alpha of 16 bits", PNG_COLOR_TYPE_GRAY_ALPHA, 16},
        {"colour", PNG_COLOR_TYPE_RGB, 8},
        {"colour with a transparent one", PNG_COLOR_TYPE_RGB, 8, {}, {}, {7, 7, 7}},
        {"colour of 16 bits", PNG_COLOR_TYPE_RGB, 16},
        {"colour and alpha", PNG_COLOR_TYPE_RGBA, 8},
        {"colour and alpha of 16 bits", PNG_COLOR_TYPE_RGBA, 16},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8, palette},
        {"palette with transparency", PNG_COLOR_TYPE_PALETTE, 8, palette, {0, 40, 128, 255, 9}},
        {"palette of 4 bits with transparency", PNG_COLOR_TYPE_PALETTE, 4, palette, {0, 40, 128}},
    };
    std::mt19937 random(3);
    for (const PngKind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        const int channels = test::channelsOf(kind);
        const std::uint32_t values = kind.palette.empty() ? 1U << static_cast<unsigned>(kind.depth) : 16;
        std::vector<std::uint16_t> samples(static_cast<std::size_t>(channels) * kSide * kSide);
        for (std::uint16_t& sample : samples) sample = static_cast<std::uint16_t>(random() % values);
        // A few of the transparent colour, and a few of one that differs from it in one sample.
        for (std::size_t pixel = 0; pixel < 8 && !kind.transparent.empty(); ++pixel) {
            std::copy(kind.transparent.begin(), kind.transparent.end(), samples.begin() + pixel * channels);
            samples[pixel * channels] += pixel % 2;
        }

        const std::optional<Bitmap> twin = decodePictureIn(test::pngOf(kind, false, kSide, kSide, samples));
        const std::optional<Bitmap> interlaced =
            decodePictureIn(test::pngOf(kind, true, kSide, kSide, samples));
        if (!twin || !interlaced) {
            ADD_FAILURE() << "not decoded";
            continue;
        }
        std::vector<std::uint8_t> seen;
        for (std::size_t pixel = 0; pixel < kSide * kSide; ++pixel) {
            const std::array<std::uint8_t, 4> rgba = seenOf(kind, &samples[pixel * channels]);
            seen.insert(seen.end(), rgba.begin(), rgba.end());
        }
        EXPECT_EQ(differences(twin->pixels, seen), 0) << "of the twin's samples from their colours";
        EXPECT_EQ(differences(interlaced->pixels, twin->pixels), 0);
    }

    // So small that some of the seven passes have no pixels, and the last row comes in an earlier one.
    const PngKind colour{"", PNG_COLOR_TYPE_RGBA, 8};
    for (const auto& [width, height] : {std::pair(1, 1), std::pair(1, 9), std::pair(9, 1), std::pair(2, 2),
                                        std::pair(5, 3), std::pair(3, 5)}) {
        SCOPED_TRACE(testing::Message() << width << " × " << height);
        std::vector<std::uint16_t> samples(std::size_t{4} * width * height);
        for (std::uint16_t& sample : samples) sample = static_cast<std::uint16_t>(random() % 256);
        const std::optional<Bitmap> twin =
            decodePictureIn(test::pngOf(colour, false, width, height, samples));
        const std::optional<Bitmap> interlaced =
            decodePictureIn(test::pngOf(colour, true, width, height, samples));
        ASSERT_TRUE(twin && interlaced);
        EXPECT_EQ(differences(interlaced->pixels, twin->pixels), 0);
    }
}

// The pictures take most of a second or more in full, and more on a busy machine, which slows the decoding
// more than it delays the stop: what is told to stop within a tenth of a second has not finished, and answers
// nothing. Each is decoded in full first, so that nothing cannot be its verdict, and to tell how busy the
// machine is.
TEST(PictureFiles, ADecodingEndsSoonAfterItIsToldToStop) {
    constexpr auto kBegun = std::chrono::milliseconds(100);
    for (const auto& [kind, slow] : {std::pair("JPEG", &test::slowJpeg()), std::pair("PNG", &test::slowPng()),
                                     std::pair("JPEG under a megabyte", &test::slowestJpegUnderAMegabyte()),
                                     std::pair("PNG under a megabyte", &test::slowestPngUnderAMegabyte())}) {
        SCOPED_TRACE(kind);
        const std::string* const file =
            slow;  // named: the linter's compiler cannot take a binding into a lambda
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(decodePictureIn(*file));
        const auto whole = std::chrono::steady_clock::now() - start;
        EXPECT_GT(whole, 2 * kBegun);

        std::stop_source stopper;
        std::optional<Bitmap> decoded;
        std::chrono::steady_clock::time_point ended;
        std::jthread decoding([&] {
            decoded = decodePictureIn(*file, stopper.get_token());
            ended = std::chrono::steady_clock::now();
        });
        std::this_thread::sleep_for(kBegun);
        const auto stopped = std::chrono::steady_clock::now();
        stopper.request_stop();
        decoding.join();
        EXPECT_FALSE(decoded);
        EXPECT_LT(ended - stopped, test::stopBound(whole));
    }
}

void readPngBytes(png_structp png, png_bytep into, std::size_t count) {
    auto* const left = static_cast<std::string_view*>(png_get_io_ptr(png));
    if (count > left->size()) png_error(png, "cut short");
    std::memcpy(into, left->data(), count);
    left->remove_prefix(count);
}

// What reading the chunks before the data costs with the PNG library's defaults, which unpack text.
std::chrono::steady_clock::duration costOfReadingTheText(std::string_view file) {
    const auto start = std::chrono::steady_clock::now();
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &file, readPngBytes);
        png_read_info(png, info);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return std::chrono::steady_clock::now() - start;
}

// Twenty chunks of compressed text of a few kilobytes each, which would unpack each to megabytes: a decoding
// that skips them costs a small part of what unpacking them would, however busy the machine.
TEST(PictureFiles, APngsCompressedTextCostsNoMoreThanItsBytes) {
    constexpr int kChunks = 20;
    constexpr int kCheaperAtLeast = 10;
    PngKind kind{"", PNG_COLOR_TYPE_RGB, 8};
    kind.compressedText = std::string(7'000'000, 'a');
    const std::string once = test::pngOf(kind, false, 2, 2, std::vector<std::uint16_t>(12, 90));
    const std::size_t chunk = once.find("zTXt") - 4;
    std::size_t length = 12;  // and its data's
    for (std::size_t i = 0; i < 4; ++i)
        length += std::size_t{static_cast<unsigned char>(once[chunk + i])} << (24 - 8 * i);
    std::string file = once;
    for (int i = 1; i < kChunks; ++i) file.insert(chunk, once.substr(chunk, length));

    const auto start = std::chrono::steady_clock::now();
    const std::optional<Bitmap> decoded = decodePictureIn(file);
    const auto cost = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixels[0], 90);
    EXPECT_LT(cost * kCheaperAtLeast, costOfReadingTheText(file));
}

}  // namespace
}  // namespace kettle::desktop
