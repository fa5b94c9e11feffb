#pragma once

#include <memory>

#include <SDL.h>

#include "engine/display/graphics.h"

namespace kettle::desktop {

// Owns what SDL has made.
template <class T, auto release>
struct Releaser {
    void operator()(T* object) const { release(object); }
};
template <class T, auto release>
using SdlPtr = std::unique_ptr<T, Releaser<T, release>>;

using Surface = SdlPtr<SDL_Surface, SDL_FreeSurface>;

// A surface that shares the bitmap's pixels.
inline Surface surfaceOver(Bitmap& bitmap) {
    return Surface(SDL_CreateRGBSurfaceWithFormatFrom(bitmap.pixels.data(), bitmap.width, bitmap.height, 32,
                                                      bitmap.width * 4, SDL_PIXELFORMAT_RGBA32));
}

inline Bitmap blankBitmap(int width, int height) {
    return {width, height, std::vector<std::uint8_t>(std::size_t{4} * width * height)};
}

// Every phone of the last decade can hold a texture of this side.
inline constexpr int kMaxTextureSize = 4096;

}  // namespace kettle::desktop
