#include "support/picture_makers.h"

#include <array>
#include <cstdlib>
#include <functional>
#include <random>

#include <zlib.h>

namespace kettle::test {
namespace {

// Row by row from `row`, which gives the samples of the row it is asked for.
std::string jpegOfRows(const JpegKind& kind, int components, int width, int height,
                       const std::function<const std::uint8_t*(int)>& row) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;  // NOLINT(google-runtime-int): the library's type
    jpeg_mem_dest(&info, &bytes, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    constexpr std::array kSpaceOfComponents{JCS_UNKNOWN, JCS_GRAYSCALE, JCS_UNKNOWN, JCS_RGB, JCS_CMYK};
    info.in_color_space = kSpaceOfComponents.at(static_cast<std::size_t>(components));
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, kind.space);
    if (kind.wholeChroma) info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = 1;
    if (kind.progressive) jpeg_simple_progression(&info);
    if (!kind.script.empty()) {
        info.scan_info = kind.script.data();
        info.num_scans = static_cast<int>(kind.script.size());
    }
    info.restart_in_rows = static_cast<int>(kind.restartRows);
    info.arith_code = kind.arithmetic ? TRUE : FALSE;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast): the library only reads it
        JSAMPROW rows[] = {const_cast<std::uint8_t*>(row(static_cast<int>(info.next_scanline)))};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string file(reinterpret_cast<const char*>(bytes), size);
    std::free(bytes);  // NOLINT(cppcoreguidelines-no-malloc): the library's
    return file;
}

void appendPng(png_structp png, png_bytep bytes, std::size_t count) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(bytes), count);
}

// From rows of samples packed as the file has them.
std::string pngOfRows(const PngKind& kind, bool interlaced, int width,
                      const std::vector<const png_byte*>& rows, int quickToWrite = 0) {
    std::string file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &file, appendPng, nullptr);
    if (quickToWrite > 0) {
        // Of the filters, the one that costs the reader most.
        png_set_compression_level(png, quickToWrite);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_PAETH);
    }
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(rows.size()),
                 kind.depth, kind.colourType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!kind.palette.empty())
        png_set_PLTE(png, info, kind.palette.data(), static_cast<int>(kind.palette.size()));
    if (!kind.paletteAlphas.empty())
        png_set_tRNS(png, info, kind.paletteAlphas.data(), static_cast<int>(kind.paletteAlphas.size()),
                     nullptr);
    if (!kind.transparent.empty()) {
        png_color_16 colour{};
        colour.gray = colour.red = kind.transparent.at(0);
        if (kind.transparent.size() == 3) {
            colour.green = kind.transparent[1];
            colour.blue = kind.transparent[2];
        }
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    if (kind.gamma > 0) png_set_gAMA(png, info, kind.gamma);
    if (!kind.compressedText.empty()) {
        png_text text{};
        text.compression = PNG_TEXT_COMPRESSION_zTXt;
        text.key = const_cast<char*>("Comment");  // NOLINT(cppcoreguidelines-pro-type-const-cast): only read
        text.text =
            const_cast<char*>(kind.compressedText.c_str());  // NOLINT(cppcoreguidelines-pro-type-const-cast)
        text.text_length = kind.compressedText.size();
        png_set_text(png, info, &text, 1);
    }
    png_write_info(png, info);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast): the library only reads them
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return file;
}

constexpr int kLargest = 4096;  // the side of the largest texture

// A smooth slope, so that the file stays small however many pixels it has: each row is the one above it
// moved by a pixel, and all are windows on one long row.
std::vector<std::uint8_t> slope(int channels, int bytesAChannel) {
    std::vector<std::uint8_t> row;
    for (int x = 0; x < 2 * kLargest; ++x) {
        for (int channel = 0; channel < channels; ++channel) {
            const auto value = static_cast<std::uint16_t>(x * (channel + 3) * 7);
            row.push_back(static_cast<std::uint8_t>(value >> 8U));
            if (bytesAChannel == 2) row.push_back(static_cast<std::uint8_t>(value));
        }
    }
    return row;
}

}  // namespace

std::string jpegOf(const JpegKind& kind, const std::vector<std::uint8_t>& samples, int components, int side) {
    return jpegOf(kind, samples, components, side, side);
}

std::string jpegOf(const JpegKind& kind, const std::vector<std::uint8_t>& samples, int components, int width,
                   int height) {
    return jpegOfRows(kind, components, width, height, [&](int y) {
        return samples.data() + static_cast<std::ptrdiff_t>(y) * components * width;
    });
}

int channelsOf(const PngKind& kind) {
    switch (kind.colourType) {
        case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
        case PNG_COLOR_TYPE_RGB: return 3;
        case PNG_COLOR_TYPE_RGBA: return 4;
        default: return 1;
    }
}

std::string pngOf(const PngKind& kind, bool interlaced, int width, int height,
                  const std::vector<std::uint16_t>& samples) {
    const std::size_t perRow = static_cast<std::size_t>(channelsOf(kind)) * width;
    const std::size_t rowBytes = (perRow * kind.depth + 7) / 8;
    std::vector<png_byte> packed(rowBytes * height);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        png_byte* const row = &packed[i / perRow * rowBytes];
        const std::size_t inRow = i % perRow;
        if (kind.depth == 16) {
            row[2 * inRow] = static_cast<png_byte>(samples[i] >> 8U);
            row[2 * inRow + 1] = static_cast<png_byte>(samples[i] & 0xFFU);
        } else {
            const std::size_t bit = inRow * kind.depth;
            row[bit / 8] |= static_cast<png_byte>(samples[i] << (8 - kind.depth - bit % 8));
        }
    }
    std::vector<const png_byte*> rows;
    rows.reserve(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) rows.push_back(&packed[y * rowBytes]);
    return pngOfRows(kind, interlaced, width, rows);
}

std::string bigEndian(std::uint32_t value) {
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>(value >> static_cast<unsigned>(shift));
    return bytes;
}

std::array<std::pair<std::size_t, std::size_t>, 7> interlacedPasses(int side) {
    constexpr std::array kColumn{0, 4, 0, 2, 0, 1, 0};
    constexpr std::array kColumnStep{8, 8, 4, 4, 2, 2, 1};
    constexpr std::array kRow{0, 0, 4, 0, 2, 0, 1};
    constexpr std::array kRowStep{8, 8, 8, 4, 4, 2, 2};
    std::array<std::pair<std::size_t, std::size_t>, 7> passes{};
    for (std::size_t pass = 0; pass < passes.size(); ++pass) {
        const auto count = [side](int first, int step) {
            return static_cast<std::size_t>(std::max(0, (side - first + step - 1) / step));
        };
        passes[pass] = {count(kColumn[pass], kColumnStep[pass]), count(kRow[pass], kRowStep[pass])};
    }
    return passes;
}

std::string pngChunk(std::string_view type, std::string_view data) {
    std::string chunk = bigEndian(static_cast<std::uint32_t>(data.size()));
    chunk.append(type).append(data);
    const auto* checked = reinterpret_cast<const Bytef*>(chunk.data() + 4);
    return chunk +
           bigEndian(static_cast<std::uint32_t>(crc32(0, checked, static_cast<uInt>(chunk.size() - 4))));
}

std::string withChunk(const std::string& png, const std::string& chunk) {
    constexpr std::size_t kAfterHeader = 8 + 12 + 13;  // the signature, and the header's chunk
    return png.substr(0, kAfterHeader) + chunk + png.substr(kAfterHeader);
}

std::string zlibOf(const std::vector<std::pair<std::string, std::size_t>>& parts, bool finished) {
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    std::string compressed;
    std::vector<Bytef> out(1 << 16);
    const auto pump = [&](int flush) {
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, flush);
            compressed.append(reinterpret_cast<const char*>(out.data()), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    };
    for (const auto& [part, times] : parts) {
        for (std::size_t i = 0; i < times; ++i) {
            // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast): the library only reads it
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(part.data()));
            stream.avail_in = static_cast<uInt>(part.size());
            pump(Z_NO_FLUSH);
        }
    }
    pump(finished ? Z_FINISH : Z_SYNC_FLUSH);
    deflateEnd(&stream);
    return compressed;
}

std::string pngOfStream(const PngKind& kind, bool interlaced, int width, int height, std::string_view stream,
                        std::size_t chunkBytes) {
    std::string header =
        bigEndian(static_cast<std::uint32_t>(width)) + bigEndian(static_cast<std::uint32_t>(height));
    header += {static_cast<char>(kind.depth), static_cast<char>(kind.colourType), 0, 0,
               static_cast<char>(interlaced ? 1 : 0)};
    std::string png = "\x89PNG\r\n\x1A\n" + pngChunk("IHDR", header);
    for (std::size_t at = 0; at < stream.size(); at += chunkBytes)
        png += pngChunk("IDAT", stream.substr(at, chunkBytes));
    return png + pngChunk("IEND", "");
}

// Every precision of every coefficient of each ink in turn: the first scan of each takes the highest bits,
// each of the next one bit more. Each scan is legitimate, and each that refines costs the decoder a look at
// every coefficient of its ink.
const std::string& slowJpeg() {
    static const std::string file = [] {
        constexpr int kInks = 4;
        constexpr int kHighestBit = 10;  // the most that a first scan may leave out
        JpegKind kind{"slow", JCS_CMYK};
        jpeg_scan_info dc{kInks, {0, 1, 2, 3}, 0, 0, 0, kHighestBit};
        for (int bit = kHighestBit; bit >= 0; --bit) {
            kind.script.push_back(dc);
            dc.Ah = bit;
            dc.Al = bit - 1;
        }
        for (int ink = 0; ink < kInks; ++ink) {
            jpeg_scan_info ac{1, {ink}, 1, 63, 0, kHighestBit};
            for (int bit = kHighestBit; bit >= 0; --bit) {
                kind.script.push_back(ac);
                ac.Ah = bit;
                ac.Al = bit - 1;
            }
        }
        const std::vector<std::uint8_t> row = slope(kInks, 1);
        return jpegOfRows(kind, kInks, kLargest, kLargest,
                          [&](int y) { return &row[std::size_t{kInks} * y]; });
    }();
    return file;
}

const std::string& slowPng() {
    static const std::string file = [] {
        constexpr int kBytes = 8;  // of a pixel
        const std::vector<std::uint8_t> row = slope(4, 2);
        std::vector<const png_byte*> rows;
        rows.reserve(kLargest);
        for (int y = 0; y < kLargest; ++y) rows.push_back(&row[std::size_t{kBytes} * y]);
        return pngOfRows({"slow", PNG_COLOR_TYPE_RGBA, 16}, true, kLargest, rows, 1);
    }();
    return file;
}

// The residues of the Paeth filter, random but for repeating every few thousand bytes, so that zlib keeps
// them small with long matches while every pixel that the filter makes of them is noise. Unpacked, each
// pass's rows spread over those before; each sample's gamma, far from the screen's, is a look-up of its own;
// and neither the filter's choices nor the alphas follow a pattern that the processor could learn.
const std::string& slowestPngUnderAMegabyte() {
    static const std::string file = [] {
        constexpr std::size_t kBytes = 8;  // of a pixel
        constexpr std::size_t kRepeatsEvery = 16384;
        constexpr char kPaeth = 4;
        constexpr std::uint32_t kGamma = 30000;  // 0.3, in hundred-thousandths
        std::mt19937 random(7);
        std::string residues(kBytes * kLargest, '\0');
        for (std::size_t i = 0; i < residues.size(); ++i)
            residues[i] = i < kRepeatsEvery ? static_cast<char>(random()) : residues[i - kRepeatsEvery];
        std::vector<std::pair<std::string, std::size_t>> rows;
        for (const auto& [columns, lines] : interlacedPasses(kLargest))
            rows.emplace_back(kPaeth + residues.substr(0, kBytes * columns), lines);
        const std::string png = pngOfStream({"slowest", PNG_COLOR_TYPE_RGBA, 16}, true, kLargest, kLargest,
                                            zlibOf(rows), std::size_t{1} << 16U);
        return withChunk(png, pngChunk("gAMA", bigEndian(kGamma)));
    }();
    return file;
}

// Inks, as the slowest kind to convert, of nearly one colour each: what costs the time is every scan's walk
// over every block, not the data. The most scans that a picture is taken with: the colours' first bits,
// four more of them, and then every bit of every coefficient of each ink in turn, a few of them in two bands.
// Coded arithmetically, each decision costs the decoder more than a code would.
const std::string& slowestJpegUnderAMegabyte() {
    static const std::string file = [] {
        constexpr int kInks = 4;
        constexpr int kColourBits = 4;
        constexpr int kHighestBit = 10;  // the most that a first scan may leave out
        constexpr int kMostScans = 64;
        JpegKind kind{"slowest", JCS_CMYK};
        kind.arithmetic = true;
        jpeg_scan_info dc{kInks, {0, 1, 2, 3}, 0, 0, 0, kColourBits};
        for (int bit = kColourBits; bit >= 0; --bit) {
            kind.script.push_back(dc);
            dc.Ah = bit;
            dc.Al = bit - 1;
        }
        int splits = kMostScans - (kColourBits + 1) - kInks * (kHighestBit + 1);
        for (int ink = 0; ink < kInks; ++ink) {
            for (int bit = kHighestBit; bit >= 0; --bit) {
                const int above = bit == kHighestBit ? 0 : bit + 1;
                if (bit < kHighestBit && splits-- > 0) {
                    kind.script.push_back({1, {ink}, 1, 31, above, bit});
                    kind.script.push_back({1, {ink}, 32, 63, above, bit});
                } else {
                    kind.script.push_back({1, {ink}, 1, 63, above, bit});
                }
            }
        }
        std::vector<std::uint8_t> samples(std::size_t{kInks} * kLargest * kLargest);
        for (std::size_t y = 0; y < kLargest; ++y)
            for (std::size_t x = 0; x < kLargest; ++x)
                for (std::size_t ink = 0; ink < kInks; ++ink)
                    samples[(y * kLargest + x) * kInks + ink] =
                        static_cast<std::uint8_t>(60 + 30 * ink + (x * (ink + 1) + y * (4 - ink)) / 256);
        return jpegOf(kind, samples, kInks, kLargest);
    }();
    return file;
}

// As a photograph of a sky is: colour that changes slowly across the picture, with a grain.
const std::string& largeProgressiveGradient() {
    static const std::string file = [] {
        constexpr int kGrain = 2;
        std::vector<std::uint8_t> samples;
        samples.reserve(std::size_t{3} * kLargest * kLargest);
        std::mt19937 random(8);
        for (int y = 0; y < kLargest; ++y) {
            for (int x = 0; x < kLargest; ++x) {
                const int grain = static_cast<int>(random() % (2 * kGrain + 1)) - kGrain;
                samples.push_back(
                    static_cast<std::uint8_t>(std::clamp(40 + x * 150 / kLargest + grain, 0, 255)));
                samples.push_back(
                    static_cast<std::uint8_t>(std::clamp(90 + y * 120 / kLargest + grain, 0, 255)));
                samples.push_back(
                    static_cast<std::uint8_t>(std::clamp(220 - (x + y) * 60 / kLargest + grain, 0, 255)));
            }
        }
        return jpegOf({"gradient", JCS_YCbCr, true}, samples, 3, kLargest);
    }();
    return file;
}

}  // namespace kettle::test
