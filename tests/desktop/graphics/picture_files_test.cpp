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

}  // namespace
}  // namespace kettle::desktop
