#include <chrono>
#include <random>

#include <gtest/gtest.h>
#include <zlib.h>

#include "desktop/graphics/picture_files.h"
#include "support/picture_makers.h"

namespace kettle::desktop {
namespace {

using test::pngChunk;
using test::PngKind;
using test::zlibOf;

std::string randomBytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// The rows of a picture as its stream holds them, each its filter and its samples, the first byte of each
// sample counting up.
std::string rowsOf(const PngKind& kind, bool interlaced, int side) {
    const std::size_t bytes = static_cast<std::size_t>(test::channelsOf(kind)) * kind.depth / 8 * side;
    std::string row(1 + bytes, '\0');
    for (std::size_t i = 1; i < row.size(); ++i) row[i] = static_cast<char>(i);
    if (!interlaced) {
        std::string rows;
        for (int y = 0; y < side; ++y) rows += row;
        return rows;
    }
    // Each of the seven passes has its rows of the columns it covers.
    std::string rows;
    const std::size_t pixelBytes = bytes / side;
    for (const auto& [columns, lines] : test::interlacedPasses(side)) {
        for (std::size_t y = 0; y < lines && columns > 0; ++y)
            rows += row.substr(0, 1 + pixelBytes * columns);
    }
    return rows;
}

struct Inflating {
    std::chrono::steady_clock::duration cost;
    std::size_t bytes;  // that it unpacks to
};

// What costs the time: unpacking the whole stream.
Inflating costOfInflating(const std::string& stream) {
    const auto start = std::chrono::steady_clock::now();
    z_stream inflating{};
    inflateInit(&inflating);
    std::vector<Bytef> out(1 << 16);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast): the library only reads it
    inflating.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    inflating.avail_in = static_cast<uInt>(stream.size());
    std::size_t bytes = 0;
    for (int result = Z_OK; result == Z_OK;) {
        inflating.next_out = out.data();
        inflating.avail_out = static_cast<uInt>(out.size());
        result = inflate(&inflating, Z_NO_FLUSH);
        bytes += out.size() - inflating.avail_out;
    }
    inflateEnd(&inflating);
    return {std::chrono::steady_clock::now() - start, bytes};
}

// Data after the last row, in the stream or after its end, mean the file is not what its encoder wrote: it
// is refused, and where what is left unpacks to far more than its bytes, at a small part of the cost of
// unpacking it, however busy the machine.
TEST(PictureDamage, APngWhoseDataHoldMoreThanItsRowsIsRefusedWithoutUnpackingTheRest) {
    constexpr int kSide = 64;
    constexpr std::size_t kMegabyte = 1 << 20;
    constexpr int kCheaperAtLeast = 10;
    constexpr std::size_t kUnpacksFar = 100;  // times its bytes
    const PngKind colour{"", PNG_COLOR_TYPE_RGB, 8};
    const PngKind deep{"", PNG_COLOR_TYPE_RGBA, 16};
    const std::string zeros(kMegabyte, '\0');
    const std::string emptyBlocks = [] {
        std::string blocks;
        for (int i = 0; i < 100'000; ++i) blocks += std::string("\0\0\0\xFF\xFF", 5);
        return blocks;
    }();
    const std::string onePixelAndZeros = zlibOf({{rowsOf(colour, false, 1), 1}, {zeros, 960}});
    const std::string onlyZeros = zlibOf({{zeros, 960}});
    const struct {
        const char* what;
        PngKind kind;
        bool interlaced;
        int side;
        std::string stream;
        std::size_t chunkBytes;
        bool taken;
    } cases[] = {
        {"whole", colour, false, kSide, zlibOf({{rowsOf(colour, false, kSide), 1}}), 1 << 30, true},
        {"whole, in many chunks", colour, false, kSide, zlibOf({{rowsOf(colour, false, kSide), 1}}), 100,
         true},
        {"interlaced and of 16 bits, whole", deep, true, kSide, zlibOf({{rowsOf(deep, true, kSide), 1}}),
         1000, true},
        {"of one pixel, and 960 MB of zeros", colour, false, 1, onePixelAndZeros, 1 << 30, false},
        {"of one pixel, and 960 MB of zeros in many chunks", colour, false, 1, onePixelAndZeros, 1000, false},
        {"interlaced and of 16 bits, and 200 MB of zeros", deep, true, kSide,
         zlibOf({{rowsOf(deep, true, kSide), 1}, {zeros, 200}}), 8192, false},
        {"and random bytes", colour, false, kSide,
         zlibOf({{rowsOf(colour, false, kSide), 1}, {randomBytes(kMegabyte, 1), 1}}), 1 << 30, false},
        {"and one byte", colour, false, kSide, zlibOf({{rowsOf(colour, false, kSide), 1}, {"\1", 1}}),
         1 << 30, false},
        {"and another stream after its end", colour, false, kSide,
         zlibOf({{rowsOf(colour, false, kSide), 1}}) + onlyZeros, 1 << 30, false},
        {"and another stream after its end, in chunks of their own", colour, false, kSide,
         zlibOf({{rowsOf(colour, false, kSide), 1}}) + onlyZeros, 1000, false},
        {"and random bytes after its end", colour, false, kSide,
         zlibOf({{rowsOf(colour, false, kSide), 1}}) + randomBytes(kMegabyte, 2), 1 << 30, false},
        {"whose stream never ends", colour, false, kSide,
         zlibOf({{rowsOf(colour, false, kSide), 1}}, false) + emptyBlocks, 1 << 30, false},
        {"whose stream ends before its rows do", colour, false, kSide,
         zlibOf({{rowsOf(colour, false, kSide).substr(0, 1000), 1}}), 1 << 30, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        const std::string file =
            test::pngOfStream(test.kind, test.interlaced, test.side, test.side, test.stream, test.chunkBytes);
        const auto start = std::chrono::steady_clock::now();
        const std::optional<Bitmap> decoded = decodePictureIn(file);
        const auto cost = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(decoded.has_value(), test.taken);
        // Where the rest unpacks to no more than its bytes, it costs no more than they do to unpack.
        const Inflating whole = costOfInflating(test.stream);
        if (!test.taken && whole.bytes > kUnpacksFar * test.stream.size()) {
            EXPECT_LT(cost * kCheaperAtLeast, whole.cost);
        }
    }
}

// One bit flipped in any chunk, as a damaged download or disk leaves it, refuses the picture: the library
// would otherwise drop a damaged chunk that it can do without, and draw every transparent pixel opaque, or
// colours off by the gamma that it lacks. The chunks that it skips unread are checked all the same.
TEST(PictureDamage, APngWithADamagedChunkIsRefused) {
    constexpr int kSide = 16;
    std::vector<png_color> palette(4, png_color{200, 100, 50});
    PngKind kind{"", PNG_COLOR_TYPE_PALETTE, 8, palette, {0, 128}};
    kind.gamma = 0.3;
    kind.compressedText = "a comment";
    std::vector<std::uint16_t> samples(kSide * kSide);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::uint16_t>(i % 4);
    std::string file = test::pngOf(kind, false, kSide, kSide, samples);
    file = test::withChunk(file, pngChunk("tEXt", std::string("Title\0a picture", 15)));
    file =
        test::withChunk(file, pngChunk("iCCP", std::string("a profile\0\0", 11) + zlibOf({{"colours", 1}})));
    file = test::withChunk(file, pngChunk("prVt", "the encoder's own"));

    const std::optional<Bitmap> whole = decodePictureIn(file);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->pixels[3], 0) << "its first pixel is transparent";
    EXPECT_EQ(whole->pixels[7], 128);

    for (const char* type :
         {"IHDR", "PLTE", "tRNS", "gAMA", "tEXt", "zTXt", "iCCP", "prVt", "IDAT", "IEND"}) {
        SCOPED_TRACE(type);
        const std::size_t at = file.find(type);
        ASSERT_NE(at, std::string::npos);
        const std::size_t length =
            static_cast<unsigned char>(file[at - 1]) + (static_cast<unsigned char>(file[at - 2]) << 8U);
        // The last byte of its data, or of its checksum when it has none.
        std::string damaged = file;
        damaged[length == 0 ? at + 4 + 3 : at + 4 + length - 1] ^= 1;
        EXPECT_FALSE(decodePictureIn(damaged));
    }
}

}  // namespace
}  // namespace kettle::desktop
