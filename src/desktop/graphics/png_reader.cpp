#include <algorithm>
#include <csetjmp>

#include <png.h>

#include "desktop/graphics/picture_readers.h"

namespace kettle::desktop {
namespace {

constexpr png_uint_32 kImageData = 0x49444154;  // "IDAT"
constexpr std::size_t kFraming = 12;            // a chunk's length, type and checksum
constexpr std::size_t kSignature = 8;

// The compressed data are handed to the library a piece at a time, so that the stop is looked at however
// much or little each piece unpacks to: it gives out at most a row before it calls back, and a piece that
// gives nothing out costs no more than its bytes.
constexpr std::size_t kPiece = 16 * 1024;

// The library reports a failure by a jump back to where the decoding began, past the frames of its own
// code, so nothing between the two has anything to destroy.
struct PngDecoding {
    const std::stop_token* stop;
    Bitmap* bitmap;
    std::size_t stride = 0;
    int lastPass = 0;  // that has rows of pixels
    bool rowsEnded = false;
    bool ended = false;
    std::jmp_buf failed;
};

PngDecoding& decodingOf(png_structp png) {
    return *static_cast<PngDecoding*>(png_get_progressive_ptr(png));
}

[[noreturn]] void failPng(png_structp png, png_const_charp /*message*/) {
    std::longjmp(static_cast<PngDecoding*>(png_get_error_ptr(png))->failed, 1);
}

// The library warns, and goes on, of the image data when they hold more than the rows, carry on past the end
// of their stream, or their stream is damaged after the last row; each of those means the file is not what
// its encoder wrote, so the picture is refused. Its warnings of the other chunks pass: they are of chunks
// whose values it finds out of place or out of range and sets aside, which screens and browsers draw
// without. A chunk whose checksum fails is refused before it comes to a warning.
void notePngWarning(png_structp png, png_const_charp /*message*/) {
    if (png_get_io_chunk_type(png) == kImageData) failPng(png, "damaged image data");
}

// Chunks that nothing here uses, skipped at the cost of their checksum: text and colour profiles, some of
// which are compressed and could otherwise unpack to far more than their bytes, and suggested palettes.
void skipUnusedChunks(png_structp png) {
    constexpr int kNameBytes = 5;  // with the zero after each
    static constexpr char kUnused[] = "iCCP\0iTXt\0sPLT\0tEXt\0zTXt";
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, reinterpret_cast<png_const_bytep>(kUnused),
                                static_cast<int>(sizeof kUnused / kNameBytes));
}

// Whatever the file's colour type and depth, rows of 8-bit RGBA: a palette, grey and a transparent colour
// expanded, 16-bit samples scaled to 8 bits (v × 255 / 65535, rounded), an opaque alpha added. The colours
// are taken as the file's gamma says, as sRGB when it says nothing, and given out as sRGB; its alpha as it
// stands.
void askForRgba(png_structp png, png_infop info) {
    const png_byte type = png_get_color_type(png, info);
    png_set_expand(png);
    if ((type & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    png_set_alpha_mode(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
    png_set_scale_16(png);
    if ((type & PNG_COLOR_MASK_ALPHA) == 0 && png_get_valid(png, info, PNG_INFO_tRNS) == 0)
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

// Of the seven passes of an interlaced picture, the last that has pixels of a picture this size: each pass
// starts at a column and a row of the eight by eight block.
int lastPassOf(png_uint_32 width, png_uint_32 height, bool interlaced) {
    constexpr int kPasses = 7;
    constexpr png_uint_32 kFirstColumn[kPasses] = {0, 4, 0, 2, 0, 1, 0};
    constexpr png_uint_32 kFirstRow[kPasses] = {0, 0, 4, 0, 2, 0, 1};
    if (!interlaced) return 0;
    int last = 0;
    for (int pass = 0; pass < kPasses; ++pass)
        if (width > kFirstColumn[pass] && height > kFirstRow[pass]) last = pass;
    return last;
}

void startPng(png_structp png, png_infop info) {
    PngDecoding& decoding = decodingOf(png);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (!fitsTexture(width, height)) png_error(png, "larger than a texture");
    decoding.lastPass = lastPassOf(width, height, png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7);
    askForRgba(png, info);
    decoding.stride = kChannels * width;
    if (png_get_rowbytes(png, info) != decoding.stride) png_error(png, "not RGBA");
    bool made = false;
    try {
        *decoding.bitmap = blankBitmap(static_cast<int>(width), static_cast<int>(height));
        made = true;
    } catch (...) {
        // no memory for its pixels
    }
    if (!made) png_error(png, "no memory");
}

// Each pass of an interlaced picture over the rows of those before it. The library calls it for every row
// of every pass, with no pixels for a row that the pass has none in.
void takePngRow(png_structp png, png_bytep row, png_uint_32 number, int pass) {
    PngDecoding& decoding = decodingOf(png);
    if (decoding.stop->stop_requested()) png_error(png, "stopped");
    if (number >= static_cast<png_uint_32>(decoding.bitmap->height)) png_error(png, "too many rows");
    png_progressive_combine_row(png, decoding.bitmap->pixels.data() + decoding.stride * number, row);
    decoding.rowsEnded =
        pass >= decoding.lastPass && number + 1 == static_cast<png_uint_32>(decoding.bitmap->height);
}

void endPng(png_structp png, png_infop /*info*/) {
    decodingOf(png).ended = true;
}

std::uint32_t bigEndian(const std::uint8_t* bytes) {
    return std::uint32_t{bytes[0]} << 24U | std::uint32_t{bytes[1]} << 16U | std::uint32_t{bytes[2]} << 8U |
           bytes[3];
}

void premultiply(std::uint8_t* row, std::size_t bytes) {
    for (std::uint8_t* pixel = row; pixel != row + bytes; pixel += 4) {
        const int alpha = pixel[3];
        if (alpha == 255) continue;
        for (int i = 0; i < 3; ++i) pixel[i] = static_cast<std::uint8_t>((pixel[i] * alpha + 127) / 255);
    }
}

}  // namespace

// Whether the header's depth goes with its colour type, and its methods are the only ones there are, as the
// library would find as it starts.
bool soundHeader(const std::uint8_t* header) {
    const int depth = header[8];
    const bool ofBytes = depth == 8 || depth == 16;
    const bool ofBits = depth == 1 || depth == 2 || depth == 4 || depth == 8;
    bool fits = false;
    switch (header[9]) {
        case PNG_COLOR_TYPE_GRAY: fits = ofBits || depth == 16; break;
        case PNG_COLOR_TYPE_PALETTE: fits = ofBits; break;
        case PNG_COLOR_TYPE_RGB:
        case PNG_COLOR_TYPE_GRAY_ALPHA:
        case PNG_COLOR_TYPE_RGBA: fits = ofBytes; break;
        default: break;
    }
    return fits && header[10] == 0 && header[11] == 0 && header[12] <= 1;
}

// Beside its pixels, the library keeps two rows of them as they are unpacked, the one before for the
// filters, at their widest on the way to RGBA: 16-bit samples of four channels, with a few bytes over.
std::optional<PictureHeader> readPngHeader(std::string_view content) {
    constexpr std::size_t kWidestPixel = 8;
    constexpr std::size_t kRowSlack = 64;
    constexpr std::size_t kHeaderBytes = 13;
    if (content.size() < kSignature + 8 + kHeaderBytes) return std::nullopt;
    const auto* header = reinterpret_cast<const std::uint8_t*>(content.data() + kSignature + 8);
    if (bigEndian(header - 8) != kHeaderBytes || !soundHeader(header)) return std::nullopt;
    const std::uint32_t width = bigEndian(header);
    const std::uint32_t height = bigEndian(header + 4);
    const std::size_t rowBytes = kWidestPixel * ((width + 7U) / 8U * 8U) + kRowSlack;
    return PictureHeader{.width = static_cast<int>(width),
                         .height = static_cast<int>(height),
                         .decodingBytes = kChannels * width * height + 2 * rowBytes + kDecoderBytes};
}

// Pushed to the library piece by piece, from the signature to the last chunk.
bool readPng(std::string_view content, const std::stop_token& stop, Bitmap& bitmap) {
    PngDecoding decoding{.stop = &stop, .bitmap = &bitmap};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &decoding, failPng, notePngWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(decoding.failed) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // Every chunk is taken whole or not at all, those that are only of help included: one whose checksum
    // fails would otherwise be dropped, and a picture drawn without its transparency or its gamma.
    png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    png_set_progressive_read_fn(png, &decoding, startPng, takePngRow, endPng);
    skipUnusedChunks(png);
    // A chunk of the image data is handed over a piece at a time, any other whole, so that the library
    // takes it from the content and need keep no copy of it.
    std::size_t chunkEnd = kSignature;
    bool imageData = false;
    for (std::size_t at = 0, piece = 0; !decoding.ended; at += piece) {
        if (stop.stop_requested()) png_error(png, "stopped");
        if (at == chunkEnd) {
            // Past the last chunk that the walk found whole, nothing is left of the picture.
            if (at + kFraming > content.size()) png_error(png, "cut short");
            const auto* framing = reinterpret_cast<const std::uint8_t*>(content.data() + at);
            chunkEnd = at + kFraming + bigEndian(framing);
            imageData = bigEndian(framing + 4) == kImageData;
            if (chunkEnd > content.size()) png_error(png, "cut short");
        }
        piece = imageData ? std::min(chunkEnd - at, kPiece) : chunkEnd - at;
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast): the library only reads it
        png_process_data(png, info, reinterpret_cast<png_bytep>(const_cast<char*>(content.data() + at)),
                         piece);
    }
    if (!decoding.rowsEnded) png_error(png, "rows missing");
    for (std::size_t y = 0; y < static_cast<std::size_t>(bitmap.height); ++y) {
        if (stop.stop_requested()) png_error(png, "stopped");
        premultiply(bitmap.pixels.data() + decoding.stride * y, decoding.stride);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace kettle::desktop
