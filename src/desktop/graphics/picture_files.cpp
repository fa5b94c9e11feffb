#include "desktop/graphics/picture_files.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>

#include <SDL_image.h>
#include <png.h>

// The JPEG library's headers want the standard input and output declared first, and its settings (which the
// first brings) before its messages, some of which depend on them.
#include <jpeglib.h>
// Not sorted with the one above.
#include <jerror.h>

#include "desktop/graphics/picture_walk.h"
#include "desktop/graphics/sdl.h"

namespace kettle::desktop {
namespace {

using File = SdlPtr<SDL_RWops, SDL_RWclose>;

bool fitsTexture(const PictureShape& shape) {
    return std::min(shape.width, shape.height) != 0 && std::max(shape.width, shape.height) <= kMaxTextureSize;
}

void premultiply(Bitmap& bitmap) {
    std::uint8_t* const end = bitmap.pixels.data() + bitmap.pixels.size();
    for (std::uint8_t* pixel = bitmap.pixels.data(); pixel != end; pixel += 4) {
        const int alpha = pixel[3];
        if (alpha == 255) continue;
        for (int i = 0; i < 3; ++i) pixel[i] = static_cast<std::uint8_t>((pixel[i] * alpha + 127) / 255);
    }
}

// The PNG library, which `begin` hands the file, reads straight into the bitmap and keeps no state.
std::optional<Bitmap> decodePng(const std::function<int(png_image*)>& begin) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (begin(&image) == 0) return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    Bitmap bitmap = blankBitmap(static_cast<int>(image.width), static_cast<int>(image.height));
    if (png_image_finish_read(&image, nullptr, bitmap.pixels.data(), 0, nullptr) == 0) return std::nullopt;
    return bitmap;
}

// More scans than any encoder makes: the usual scripts make ten for a colour picture and six a component for
// others, of which a frame has ten at the most. Each scan of a large picture costs tens of milliseconds, so a
// file of a few kilobytes that repeats one could otherwise take minutes.
constexpr int kMostJpegScans = 64;

// The JPEG library reports a failure by a jump back to where the decoding began, past the frames of its own
// code, so nothing between the two has anything to destroy.
struct JpegDecoding {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    jpeg_progress_mgr progress;
    std::jmp_buf failed;
    const std::stop_token* stop;
};

[[noreturn]] void failJpeg(j_common_ptr info) {
    std::longjmp(static_cast<JpegDecoding*>(info->client_data)->failed, 1);
}

// The library makes up what damaged data lack, greys it out and only warns of it; those warnings fail the
// decoding. The others are of things that the picture can do without, such as an unknown revision of its
// header.
void noteJpegWarning(j_common_ptr info, int level) {
    if (level >= 0) return;  // a trace
    switch (info->err->msg_code) {
        case JWRN_ARITH_BAD_CODE:
        case JWRN_BOGUS_PROGRESSION:
        case JWRN_EXTRANEOUS_DATA:
        case JWRN_HIT_MARKER:
        case JWRN_HUFF_BAD_CODE:
        case JWRN_JPEG_EOF:
        case JWRN_MUST_RESYNC:
        case JWRN_NOT_SEQUENTIAL: failJpeg(info);
        default: return;
    }
}

// The library calls it every row or so of every scan.
void watchJpegProgress(j_common_ptr common) {
    const auto* decoding = static_cast<const JpegDecoding*>(common->client_data);
    if (decoding->stop->stop_requested() || decoding->info.input_scan_number > kMostJpegScans)
        failJpeg(common);
}

// Of Adobe's kind, whose inks are stored the other way round, or of the plain kind.
void inkToLight(Bitmap& bitmap, bool inverted) {
    std::uint8_t* const end = bitmap.pixels.data() + bitmap.pixels.size();
    for (std::uint8_t* pixel = bitmap.pixels.data(); pixel != end; pixel += 4) {
        const int black = inverted ? pixel[3] : 255 - pixel[3];
        for (int i = 0; i < 3; ++i) {
            const int ink = inverted ? pixel[i] : 255 - pixel[i];
            pixel[i] = static_cast<std::uint8_t>((ink * black + 127) / 255);
        }
        pixel[3] = 255;
    }
}

// Straight into the bitmap, in any colour space that the file has. False when the data are damaged or end
// too early, when the picture is too large for a texture or has too many scans, or once `stop` is asked for.
bool readJpeg(std::string_view content, const std::stop_token& stop, Bitmap& bitmap) {
    JpegDecoding decoding{};
    jpeg_decompress_struct& info = decoding.info;
    info.err = jpeg_std_error(&decoding.errors);
    decoding.errors.error_exit = failJpeg;
    decoding.errors.emit_message = noteJpegWarning;
    decoding.progress.progress_monitor = watchJpegProgress;
    decoding.stop = &stop;
    info.client_data = &decoding;
    if (setjmp(decoding.failed) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    info.progress = &decoding.progress;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(content.data()), content.size());
    jpeg_read_header(&info, TRUE);
    const bool inks = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = inks ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const bool fits = fitsTexture({PictureShape::Kind::Jpeg, info.output_width, info.output_height});
    bool made = false;
    if (fits) {
        try {
            bitmap = blankBitmap(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
            made = true;
        } catch (...) {
            // no memory for its pixels
        }
    }
    if (!made) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    const std::size_t stride = std::size_t{4} * info.output_width;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = bitmap.pixels.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    const bool inverted = info.saw_Adobe_marker != 0;
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (inks) inkToLight(bitmap, inverted);
    return true;
}

// Each decoding has its own state, so any number may run at once.
std::optional<Bitmap> decodeJpeg(std::string_view content, const std::stop_token& stop) {
    Bitmap bitmap;
    if (!readJpeg(content, stop, bitmap)) return std::nullopt;
    return bitmap;
}

template <class Save>
std::optional<std::string> encode(Bitmap& bitmap, Save save) {
    // No file is larger than its pixels and a little.
    std::string bytes(bitmap.pixels.size() * 2 + 4096, '\0');
    const File file(SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size())));
    const Surface opaque(SDL_ConvertSurfaceFormat(surfaceOver(bitmap).get(), SDL_PIXELFORMAT_RGB24, 0));
    if (!file || !opaque || save(opaque.get(), file.get()) != 0) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(SDL_RWtell(file.get())));
    return bytes;
}

}  // namespace

// Read whole, so that it is walked and decoded from the same bytes.
std::optional<Bitmap> decodePicture(const std::string& path, const std::stop_token& stop) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    const std::string content{std::istreambuf_iterator<char>(file), {}};
    return decodePictureIn(content, stop);
}

std::optional<Bitmap> decodePictureIn(std::string_view content, const std::stop_token& stop) {
    const std::optional<PictureShape> shape = walkPicture(BytesInMemory(content));
    if (!shape || !fitsTexture(*shape)) return std::nullopt;
    if (shape->kind == PictureShape::Kind::Jpeg) return decodeJpeg(content, stop);
    std::optional<Bitmap> bitmap = decodePng([&](png_image* image) {
        return png_image_begin_read_from_memory(image, content.data(), content.size());
    });
    if (bitmap) premultiply(*bitmap);
    return bitmap;
}

std::optional<Vec2> measurePicture(const std::string& path) {
    const std::optional<PictureShape> shape = walkPicture(BytesOnDisk(path));
    if (!shape || !fitsTexture(*shape)) return std::nullopt;
    return Vec2{static_cast<float>(shape->width), static_cast<float>(shape->height)};
}

std::optional<std::string> encodePng(Bitmap bitmap) {
    return encode(bitmap,
                  [](SDL_Surface* surface, SDL_RWops* file) { return IMG_SavePNG_RW(surface, file, 0); });
}

std::optional<std::string> encodeJpeg(Bitmap bitmap) {
    return encode(bitmap, [](SDL_Surface* surface, SDL_RWops* file) {
        constexpr int kQuality = 90;
        return IMG_SaveJPG_RW(surface, file, 0, kQuality);
    });
}

}  // namespace kettle::desktop
