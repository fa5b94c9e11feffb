#include "desktop/graphics/picture_files.h"

#include <algorithm>
#include <functional>
#include <mutex>

#include <SDL_image.h>
#include <png.h>

#include "desktop/graphics/sdl.h"

namespace kettle::desktop {
namespace {

using File = SdlPtr<SDL_RWops, SDL_RWclose>;

std::optional<Vec2> fittingTexture(std::uint32_t width, std::uint32_t height) {
    if (std::min(width, height) == 0 || std::max(width, height) > kMaxTextureSize) return std::nullopt;
    return Vec2{static_cast<float>(width), static_cast<float>(height)};
}

std::optional<Vec2> pngSize(SDL_RWops* file) {
    constexpr int kSizeOffset = 16;
    SDL_RWseek(file, kSizeOffset, RW_SEEK_SET);
    const std::uint32_t width = SDL_ReadBE32(file);
    return fittingTexture(width, SDL_ReadBE32(file));
}

bool hasPngEnding(SDL_RWops* file) {
    constexpr std::uint64_t kLastChunk = 0x49454E44AE426082;  // "IEND" and its checksum
    return SDL_RWseek(file, -8, RW_SEEK_END) >= 0 && SDL_ReadBE64(file) == kLastChunk;
}

// The image library only warns of a JPEG that its data ends too soon, and greys out what is missing.
bool hasJpegEnding(SDL_RWops* file) {
    constexpr std::uint16_t kEndOfImage = 0xFFD9;
    return SDL_RWseek(file, -2, RW_SEEK_END) >= 0 && SDL_ReadBE16(file) == kEndOfImage;
}

// Whether the file goes on to its last marker, so that nothing is missing from its end. Leaves the file at
// its start.
bool isWhole(SDL_RWops* file) {
    const bool whole =
        IMG_isPNG(file) != 0 ? hasPngEnding(file) : IMG_isJPG(file) == 0 || hasJpegEnding(file);
    SDL_RWseek(file, 0, RW_SEEK_SET);
    return whole;
}

// Walks the segments up to the one that starts the frame. An encoder may put any number of fill bytes
// (0xFF) before a marker.
std::optional<Vec2> jpegSize(SDL_RWops* file) {
    constexpr int kMarkerStart = 0xFF;
    SDL_RWseek(file, 2, RW_SEEK_SET);
    while (SDL_ReadU8(file) == kMarkerStart) {
        int marker = SDL_ReadU8(file);
        while (marker == kMarkerStart) marker = SDL_ReadU8(file);
        const int length = SDL_ReadBE16(file);
        if (marker >= 0xC0 && marker <= 0xC2) {
            SDL_ReadU8(file);
            const std::uint32_t height = SDL_ReadBE16(file);
            return fittingTexture(SDL_ReadBE16(file), height);
        }
        if (length < 2 || SDL_RWseek(file, length - 2, RW_SEEK_CUR) < 0) break;
    }
    return std::nullopt;
}

// Leaves the file at its start.
std::optional<Vec2> sizeOf(SDL_RWops* file) {
    const auto size = IMG_isPNG(file) != 0   ? pngSize(file)
                      : IMG_isJPG(file) != 0 ? jpegSize(file)
                                             : std::nullopt;
    SDL_RWseek(file, 0, RW_SEEK_SET);
    return size;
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
    if (!fittingTexture(image.width, image.height)) {
        png_image_free(&image);
        return std::nullopt;
    }
    Bitmap bitmap = blankBitmap(static_cast<int>(image.width), static_cast<int>(image.height));
    if (png_image_finish_read(&image, nullptr, bitmap.pixels.data(), 0, nullptr) == 0) return std::nullopt;
    return bitmap;
}

// Other pictures go through the image library, one at a time: its pixel formats are shared.
std::optional<Bitmap> decodeOther(SDL_RWops* file) {
    static std::mutex oneAtATime;
    const std::scoped_lock lock(oneAtATime);
    const Surface loaded(sizeOf(file) && isWhole(file) ? IMG_LoadJPG_RW(file) : nullptr);
    if (!loaded) return std::nullopt;
    Bitmap bitmap = blankBitmap(loaded->w, loaded->h);
    SDL_SetSurfaceBlendMode(loaded.get(), SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(loaded.get(), nullptr, surfaceOver(bitmap).get(), nullptr) != 0) return std::nullopt;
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

// The same file, to the PNG library and to the image library.
std::optional<Bitmap> decode(const File& file, const std::function<int(png_image*)>& beginPng) {
    if (!file) return std::nullopt;
    std::optional<Bitmap> bitmap = IMG_isPNG(file.get()) != 0 ? decodePng(beginPng) : decodeOther(file.get());
    if (bitmap) premultiply(*bitmap);
    return bitmap;
}

}  // namespace

std::optional<Bitmap> decodePicture(const std::string& path) {
    return decode(File(SDL_RWFromFile(path.c_str(), "rb")),
                  [&](png_image* image) { return png_image_begin_read_from_file(image, path.c_str()); });
}

// SDL keeps for good the error that a call notes on a thread that it did not make, so no call is made that
// would fail at once.
std::optional<Bitmap> decodePictureIn(std::string_view content) {
    if (content.empty()) return std::nullopt;
    return decode(File(SDL_RWFromConstMem(content.data(), static_cast<int>(content.size()))),
                  [&](png_image* image) {
                      return png_image_begin_read_from_memory(image, content.data(), content.size());
                  });
}

std::optional<Vec2> measurePicture(const std::string& path) {
    const File file(SDL_RWFromFile(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    const std::optional<Vec2> size = sizeOf(file.get());
    return isWhole(file.get()) ? size : std::nullopt;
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
