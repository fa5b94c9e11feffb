#pragma once

#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "engine/display/graphics.h"

namespace kettle::desktop {

// A PNG or JPEG file. One that is too large for a texture is refused before it is unpacked, and one that is
// cut off is refused. Soon after `stop` is asked for, the decoding gives up and answers nothing.
std::optional<Bitmap> decodePicture(const std::string& path, const std::stop_token& stop = {});
// Likewise, from the file's content.
std::optional<Bitmap> decodePictureIn(std::string_view content, const std::stop_token& stop = {});

// What its header tells, a file that is cut off refused too.
std::optional<PictureHeader> readPictureHeader(std::string_view content);
// Its size in pixels, from its header. A file that is cut off is refused too.
std::optional<Vec2> measurePicture(const std::string& path);

// The bytes of a file; the bitmap is taken to be opaque.
std::optional<std::string> encodePng(Bitmap bitmap);
std::optional<std::string> encodeJpeg(Bitmap bitmap);

}  // namespace kettle::desktop
