#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/display/font.h"

namespace kettle {

struct DrawList;

// Pixels in memory: rows from the top, four bytes each (red, green, blue, alpha), premultiplied.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// What the header of a picture's file tells before it is decoded.
struct PictureHeader {
    int width = 0;  // in pixels, of the file
    int height = 0;
    // What decoding it holds in memory at its most, as `Graphics::decodeContent` decodes it with the same
    // longest side: its pixels, for a JPEG of several scans its coefficients, and the decoder's own rows,
    // tables and state. Never less than the decoding takes.
    std::size_t decodingBytes = 0;
};

// Pixels that the platform can draw.
class Texture {
public:
    virtual ~Texture() = default;
};

struct TextLayout {
    std::string text;  // UTF-8; "\n" breaks the line
    Font font;
    float pixelSize;
    std::optional<int> wrapPixels;  // the bitmap is then exactly this wide
    TextAlign align;
};

// The platform's pictures, fonts and renderer.
class Graphics {
public:
    virtual ~Graphics() = default;

    // Nothing when the file is no picture, is damaged, or is larger than a texture can be, and soon after
    // `stop` is asked for, wherever the decoding has got to. Several threads may call it at once.
    virtual std::optional<Bitmap> decode(const std::string& path, const std::stop_token& stop) = 0;
    // Likewise, from the content of such a file. With a `longestSide` above 0, a picture that is wider or
    // taller may come out smaller, where that costs less, but never below that along its longest side.
    virtual std::optional<Bitmap> decodeContent(std::string_view content, const std::stop_token& stop,
                                                int longestSide) = 0;
    // From the header in that content alone; nothing when it is no picture that `decodeContent` takes.
    [[nodiscard]] virtual std::optional<PictureHeader> readHeader(std::string_view content,
                                                                  int longestSide) = 0;
    // Its size in pixels, for a fraction of the cost. Damage in the middle of the file goes unnoticed.
    virtual std::optional<Vec2> measure(const std::string& path) = 0;
    // White lettering. An empty text is no pixels wide and one line high.
    virtual Bitmap typeset(const TextLayout& layout) = 0;
    virtual std::unique_ptr<Texture> makeTexture(Bitmap bitmap) = 0;
    [[nodiscard]] virtual int maxTextureSize() const = 0;

    // Draws the list into a bitmap of that size.
    virtual Bitmap capture(const DrawList& list, int width, int height) = 0;
    // The bytes of a JPEG file.
    virtual std::optional<std::string> encodeJpeg(const Bitmap& bitmap) = 0;
};

}  // namespace kettle
