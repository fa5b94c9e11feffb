#include "desktop/graphics/picture_files.h"

#include <SDL_image.h>

#include "desktop/graphics/sdl.h"

namespace kettle::desktop {
namespace {

using File = SdlPtr<SDL_RWops, SDL_RWclose>;

bool fitsTexture(std::uint32_t first, std::uint32_t second) {
    return first <= kMaxTextureSize && second <= kMaxTextureSize;
}

bool pngFits(SDL_RWops* file) {
    constexpr int kSizeOffset = 16;
    SDL_RWseek(file, kSizeOffset, RW_SEEK_SET);
    const std::uint32_t width = SDL_ReadBE32(file);
    return fitsTexture(width, SDL_ReadBE32(file));
}

// Walks the segments up to the one that starts the frame.
bool jpegFits(SDL_RWops* file) {
    SDL_RWseek(file, 2, RW_SEEK_SET);
    while (SDL_ReadU8(file) == 0xFF) {
        const int marker = SDL_ReadU8(file);
        const int length = SDL_ReadBE16(file);
        if (marker >= 0xC0 && marker <= 0xC2) {
            SDL_ReadU8(file);
            const std::uint32_t height = SDL_ReadBE16(file);
            return fitsTexture(height, SDL_ReadBE16(file));
        }
        if (length < 2 || SDL_RWseek(file, length - 2, RW_SEEK_CUR) < 0) break;
    }
    return false;
}

Surface load(SDL_RWops* file) {
    const bool png = IMG_isPNG(file) != 0;
    if (png ? !pngFits(file) : IMG_isJPG(file) == 0 || !jpegFits(file)) return nullptr;
    SDL_RWseek(file, 0, RW_SEEK_SET);
    return Surface(png ? IMG_LoadPNG_RW(file) : IMG_LoadJPG_RW(file));
}

void premultiply(Bitmap& bitmap) {
    std::uint8_t* const end = bitmap.pixels.data() + bitmap.pixels.size();
    for (std::uint8_t* pixel = bitmap.pixels.data(); pixel != end; pixel += 4) {
        const int alpha = pixel[3];
        if (alpha == 255) continue;
        for (int i = 0; i < 3; ++i) pixel[i] = static_cast<std::uint8_t>((pixel[i] * alpha + 127) / 255);
    }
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

std::optional<Bitmap> decodePicture(const std::string& path) {
    const File file(SDL_RWFromFile(path.c_str(), "rb"));
    const Surface loaded = file ? load(file.get()) : nullptr;
    if (!loaded) return std::nullopt;

    Bitmap bitmap = blankBitmap(loaded->w, loaded->h);
    SDL_SetSurfaceBlendMode(loaded.get(), SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(loaded.get(), nullptr, surfaceOver(bitmap).get(), nullptr) != 0) return std::nullopt;
    premultiply(bitmap);
    return bitmap;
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
