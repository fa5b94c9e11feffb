#pragma once

#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "engine/display/graphics.h"

namespace kettle::desktop {

// A PNG or JPEG file. One that is too large for a texture is refused before it is unpacked, and one that is
// cut off or damaged is refused. Soon after `stop` is asked for, the decoding gives up and answers nothing.
std::optional<Bitmap> decodePicture(const std::string& path, const std::stop_token& stop = {});
// Likewise, from the file's content. With a `longestSide` above 0, a JPEG that is wider or taller comes out
// at the smallest eighth of its size whose longest side is still at least that.
std::optional<Bitmap> decodePictureIn(std::string_view content, const std::stop_token& stop = {},
                                      int longestSide = 0);

// What a decoding holds beyond its pixels and what `PictureHeader::decodingBytes` counts of its library's
// buffers: its state, its tables, and a row or two of its own. It is far more than they come to.
constexpr std::size_t kDecoderBytes = 256 * 1024;

// What its header tells of decoding it with that longest side, a file that is cut off refused too.
std::optional<PictureHeader> readPictureHeader(std::string_view content, int longestSide = 0);
// Its size in pixels, from its header. A file that is cut off is refused too.
std::optional<Vec2> measurePicture(const std::string& path);

// The bytes of a file; the bitmap is taken to be opaque.
std::optional<std::string> encodePng(Bitmap bitmap);
std::optional<std::string> encodeJpeg(Bitmap bitmap);

}  // namespace kettle::desktop
