#include "desktop/graphics/picture_files.h"

#include <fstream>

#include <gtest/gtest.h>

#include "desktop/folders.h"

namespace kettle::desktop {
namespace {

constexpr int kWidth = 3;
constexpr int kHeight = 2;

std::string smallJpeg() {
    return encodeJpeg({kWidth, kHeight, std::vector<std::uint8_t>(4 * kWidth * kHeight, 255)}).value();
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

TEST(PictureFiles, AJpegMayHaveFillBytesBeforeAnyMarker) {
    const TemporaryFolder folder;
    for (const std::size_t fill : {0, 1, 7}) {
        SCOPED_TRACE(fill);
        const std::string jpeg = withFillBytes(smallJpeg(), fill);
        const std::optional<Bitmap> bitmap = decodePictureIn(jpeg);
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->width, kWidth);
        EXPECT_EQ(bitmap->height, kHeight);

        const std::string path = folder.path() + "/filled.jpg";
        std::ofstream(path, std::ios::binary) << jpeg;
        EXPECT_EQ(measurePicture(path), (Vec2{kWidth, kHeight}));
    }
}

// Its data ends before the marker that ends the picture, as a download cut off would leave it. The image
// library would only warn, and draw the rest grey.
TEST(PictureFiles, AJpegCutOffInItsDataIsRefused) {
    constexpr int kSide = 64;
    Bitmap noise{kSide, kSide, std::vector<std::uint8_t>(4 * kSide * kSide)};
    for (std::size_t i = 0; i < noise.pixels.size(); ++i)
        noise.pixels[i] = static_cast<std::uint8_t>(i * 7919 % 251);
    const std::string jpeg = encodeJpeg(noise).value();
    const std::size_t scan = jpeg.find("\xFF\xDA");
    ASSERT_NE(scan, std::string::npos);
    const std::string cut = jpeg.substr(0, (scan + jpeg.size()) / 2);

    const TemporaryFolder folder;
    for (const auto& [content, whole] : {std::pair{jpeg, true}, {cut, false}}) {
        SCOPED_TRACE(whole ? "whole" : "cut off");
        const std::string path = folder.path() + "/picture.jpg";
        std::ofstream(path, std::ios::binary) << content;
        EXPECT_EQ(decodePictureIn(content).has_value(), whole);
        EXPECT_EQ(decodePicture(path).has_value(), whole);
        EXPECT_EQ(measurePicture(path).has_value(), whole);
    }
}

}  // namespace
}  // namespace kettle::desktop
