#include <csetjmp>
#include <cstring>

#include <png.h>

#include "desktop/graphics/picture_readers.h"

namespace kettle::desktop {
namespace {

// The PNG library reports a failure by a jump back to where the decoding began, past the frames of its own
// code, so nothing between the two has anything to destroy.
struct PngDecoding {
    std::string_view content;
    std::size_t read = 0;
    std::jmp_buf failed;
};

[[noreturn]] void failPng(png_structp png, png_const_charp /*message*/) {
    std::longjmp(static_cast<PngDecoding*>(png_get_error_ptr(png))->failed, 1);
}

// Of things that the picture can do without, such as a damaged chunk of text.
void ignorePngWarning(png_structp /*png*/, png_const_charp /*message*/) {}

void readPngBytes(png_structp png, png_bytep into, std::size_t count) {
    auto* decoding = static_cast<PngDecoding*>(png_get_io_ptr(png));
    if (count > decoding->content.size() - decoding->read) png_error(png, "cut short");
    std::memcpy(into, decoding->content.data() + decoding->read, count);
    decoding->read += count;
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
// stands. Answers the number of interlaced passes.
int askForRgba(png_structp png, png_infop info) {
    const png_byte type = png_get_color_type(png, info);
    png_set_expand(png);
    if ((type & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    png_set_alpha_mode(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
    png_set_scale_16(png);
    if ((type & PNG_COLOR_MASK_ALPHA) == 0 && png_get_valid(png, info, PNG_INFO_tRNS) == 0)
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return passes;
}

void premultiply(std::uint8_t* row, std::size_t bytes) {
    for (std::uint8_t* pixel = row; pixel != row + bytes; pixel += 4) {
        const int alpha = pixel[3];
        if (alpha == 255) continue;
        for (int i = 0; i < 3; ++i) pixel[i] = static_cast<std::uint8_t>((pixel[i] * alpha + 127) / 255);
    }
}

}  // namespace

// Row by row, each pass of an interlaced picture over the rows of those before it.
bool readPng(std::string_view content, const std::stop_token& stop, Bitmap& bitmap) {
    PngDecoding decoding{.content = content};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &decoding, failPng, ignorePngWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(decoding.failed) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &decoding, readPngBytes);
    skipUnusedChunks(png);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (!fitsTexture(width, height)) png_error(png, "larger than a texture");
    const int passes = askForRgba(png, info);
    const std::size_t stride = std::size_t{4} * width;
    if (png_get_rowbytes(png, info) != stride) png_error(png, "not RGBA");
    bool made = false;
    try {
        bitmap = blankBitmap(static_cast<int>(width), static_cast<int>(height));
        made = true;
    } catch (...) {
        // no memory for its pixels
    }
    if (!made) png_error(png, "no memory");
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t y = 0; y < height; ++y) {
            if (stop.stop_requested()) png_error(png, "stopped");
            png_read_row(png, bitmap.pixels.data() + stride * y, nullptr);
        }
    }
    for (std::size_t y = 0; y < height; ++y) {
        if (stop.stop_requested()) png_error(png, "stopped");
        premultiply(bitmap.pixels.data() + stride * y, stride);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace kettle::desktop
