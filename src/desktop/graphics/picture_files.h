#pragma once

#include <optional>
#include <string>

#include "engine/display/graphics.h"

namespace kettle::desktop {

// A PNG or JPEG file. One that is too large for a texture is refused before it is unpacked.
std::optional<Bitmap> decodePicture(const std::string& path);

// The bytes of a file; the bitmap is taken to be opaque.
std::optional<std::string> encodePng(Bitmap bitmap);
std::optional<std::string> encodeJpeg(Bitmap bitmap);

}  // namespace kettle::desktop
