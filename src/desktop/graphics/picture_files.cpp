/*
 * Turns picture files into bitmaps, and bitmaps into the bytes of PNG or JPEG files. Decoding,
 * reading a header and measuring all go through walkPicture() and fitsTexture(), so a file that is
 * cut short or too large is refused before a decoder sees it. The kind that the walk finds in the
 * bytes, not the file's name, chooses the decoder. Both encoders share one template and differ in
 * the saving function they pass to it.
 */
#include "desktop/graphics/picture_files.h"

#include <fstream>
#include <iterator>

#include <SDL_image.h>

#include "desktop/graphics/picture_readers.h"
#include "desktop/graphics/picture_walk.h"
#include "desktop/graphics/sdl.h"

namespace kettle::desktop {
namespace {

using File = SdlPtr<SDL_RWops, SDL_RWclose>;

template <class Save>
std::optional<std::string> encode(Bitmap& bitmap, Save save) {
    // No file is larger than its pixels and a little.
    std::string bytes(bitmap.pixels.size() * 2 + 4096, '\0');
    // The stream writes straight into `bytes`, so the string must not be resized before the saving
    // is done.
    const File file(SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size())));
    // RGB24 has no alpha, so whatever the bitmap holds there is left out of the file.
    const Surface opaque(SDL_ConvertSurfaceFormat(surfaceOver(bitmap).get(), SDL_PIXELFORMAT_RGB24, 0));
    if (!file || !opaque || save(opaque.get(), file.get()) != 0) return std::nullopt;
    // The stream's position is now the file's length. For 100 by 50 pixels of 4 bytes, the string
    // began at 44096 bytes and is cut to what was written.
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

std::optional<Bitmap> decodePictureIn(std::string_view content, const std::stop_token& stop,
                                      int longestSide) {
    const std::optional<PictureShape> shape = walkPicture(BytesInMemory(content));
    // The full size counts, even where `longestSide` would have a JPEG decoded smaller.
    if (!shape || !fitsTexture(shape->width, shape->height)) return std::nullopt;
    Bitmap bitmap;
    const bool read = shape->kind == PictureShape::Kind::Jpeg ? readJpeg(content, stop, longestSide, bitmap)
                                                              : readPng(content, stop, bitmap);
    return read ? std::optional(std::move(bitmap)) : std::nullopt;
}

std::optional<PictureHeader> readPictureHeader(std::string_view content, int longestSide) {
    const std::optional<PictureShape> shape = walkPicture(BytesInMemory(content));
    if (!shape || !fitsTexture(shape->width, shape->height)) return std::nullopt;
    return shape->kind == PictureShape::Kind::Jpeg ? readJpegHeader(content, longestSide)
                                                   : readPngHeader(content);
}

std::optional<Vec2> measurePicture(const std::string& path) {
    // Walks the file on the disk, without loading it whole as decodePicture() does.
    const std::optional<PictureShape> shape = walkPicture(BytesOnDisk(path));
    if (!shape || !fitsTexture(shape->width, shape->height)) return std::nullopt;
    return Vec2{static_cast<float>(shape->width), static_cast<float>(shape->height)};
}

std::optional<std::string> encodePng(Bitmap bitmap) {
    return encode(bitmap,
                  [](SDL_Surface* surface, SDL_RWops* file) { return IMG_SavePNG_RW(surface, file, 0); });
}

std::optional<std::string> encodeJpeg(Bitmap bitmap) {
    return encode(bitmap, [](SDL_Surface* surface, SDL_RWops* file) {
        constexpr int kQuality = 90;
        // The 0 leaves the stream open: encode() still asks for its position, and `File` closes
        // it.
        return IMG_SaveJPG_RW(surface, file, 0, kQuality);
    });
}

}  // namespace kettle::desktop
