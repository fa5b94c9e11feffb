#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string_view>

#include "desktop/graphics/sdl.h"

namespace kettle::desktop {

inline bool fitsTexture(std::uint32_t width, std::uint32_t height) {
    return std::min(width, height) != 0 && std::max(width, height) <= kMaxTextureSize;
}

// The decoders of the two kinds, each straight into the bitmap, as premultiplied RGBA. False when the data
// are damaged or end too early, when the picture is too large for a texture, or soon after `stop` is asked
// for, which each looks at between rows. Each decoding has its own state, so any number may run at once.
bool readPng(std::string_view content, const std::stop_token& stop, Bitmap& bitmap);
bool readJpeg(std::string_view content, const std::stop_token& stop, Bitmap& bitmap);

}  // namespace kettle::desktop
