#include "desktop/graphics/picture_files.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <jpeglib.h>

#include "desktop/folders.h"

namespace kettle::desktop {
namespace {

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

// A JPEG of one colour, as encoders of other kinds write it.
struct JpegKind {
    const char* what;
    J_COLOR_SPACE space;
    bool progressive;
    unsigned restartRows;
};

std::string jpegOf(const JpegKind& kind, const std::vector<std::uint8_t>& pixel, int side) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;  // NOLINT(google-runtime-int): the library's type
    jpeg_mem_dest(&info, &bytes, &size);
    info.image_width = info.image_height = static_cast<JDIMENSION>(side);
    info.input_components = static_cast<int>(pixel.size());
    constexpr std::array kSpaceOfComponents{JCS_UNKNOWN, JCS_GRAYSCALE, JCS_UNKNOWN, JCS_RGB, JCS_CMYK};
    info.in_color_space = kSpaceOfComponents.at(pixel.size());
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, kind.space);
    if (kind.progressive) jpeg_simple_progression(&info);
    info.restart_in_rows = static_cast<int>(kind.restartRows);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row;
    for (int x = 0; x < side; ++x) row.insert(row.end(), pixel.begin(), pixel.end());
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string file(reinterpret_cast<const char*>(bytes), size);
    std::free(bytes);  // NOLINT(cppcoreguidelines-no-malloc): the library's
    return file;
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
         [](const std::string& file) { return file.substr(0, file.size() - 2) + "\0\0"; }},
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

}  // namespace
}  // namespace kettle::desktop
