#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string_view>

#include "desktop/graphics/picture_files.h"
#include "desktop/graphics/sdl.h"

namespace kettle::desktop {

inline bool fitsTexture(std::uint32_t width, std::uint32_t height) {
    return std::min(width, height) != 0 && std::max(width, height) <= kMaxTextureSize;
}

constexpr std::size_t kChannels = 4;  // of a pixel decoded

// The decoders of the two kinds, each straight into the bitmap, as premultiplied RGBA. False when the data
// are damaged or end too early, when the picture is too large for a texture, or soon after `stop` is asked
// for, which each looks at between rows and between pieces of the data it takes in. Each decoding has its
// own state, so any number may run at once. A JPEG is decoded to the smallest of eighths of its size whose
// longest side is still at least `longestSide`, when it is larger; a PNG whole.
bool readPng(std::string_view content, const std::stop_token& stop, Bitmap& bitmap);
bool readJpeg(std::string_view content, const std::stop_token& stop, int longestSide, Bitmap& bitmap);

// What decoding each holds at its most, from its header alone; nothing for a header that the decoding would
// refuse. The content is a picture of that kind, as its walk has found it.
std::optional<PictureHeader> readPngHeader(std::string_view content);
std::optional<PictureHeader> readJpegHeader(std::string_view content, int longestSide);

}  // namespace kettle::desktop
