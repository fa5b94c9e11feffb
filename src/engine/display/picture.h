#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/geometry.h"

namespace kettle {

class Texture;
class Textures;
struct Bitmap;
struct PixelsReading;

// The side of a line on which `dot(normal, point) <= limit`.
struct HalfPlane {
    Vec2 normal;
    float limit;
};

// What a bitmap covers, so that drawing it can skip work.
struct Coverage {
    bool opaque = false;
    // An octagon of texture coordinates around all that is not clear. Small bitmaps go without.
    std::optional<std::array<HalfPlane, 8>> hull;

    // A large box of texture coordinates in which it is opaque, if it has one.
    std::optional<Box> core;

    static Coverage of(const Bitmap& bitmap);
};

// Something to draw, and its natural size in content units. The pixels of a picture that ships with the app
// are in memory only from its first drawing until they are needed less than others.
class Picture {
public:
    struct Pixels {
        std::shared_ptr<const Texture> texture;
        Coverage coverage;
        std::size_t bytes = 0;
    };

    Picture(Textures& textures, Vec2 itsSize, std::string source)
        : size(itsSize), textures_(textures), source_(std::move(source)) {}

    // For drawing it now. There is no texture when its file turns out to be damaged.
    [[nodiscard]] const Pixels& pixels() const;
    // The texture coordinates of a part of it.
    [[nodiscard]] Box uvOf(const Box& part) const {
        return Affine::of({}, 0, {1 / size.x, 1 / size.y})(part);
    }

    const Vec2 size;

private:
    friend class Textures;

    Textures& textures_;
    mutable std::string source_;  // the resource to read the pixels from, if they can be read again
    mutable Pixels pixels_;
    mutable std::shared_ptr<PixelsReading> reading_;  // pixels on their way
    mutable std::int64_t lastDrawn_ = 0;
};

using PictureRef = std::shared_ptr<const Picture>;

}  // namespace kettle
