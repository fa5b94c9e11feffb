#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/geometry.h"
#include "engine/io/directory.h"

namespace kettle {

class Engine;
class Graphics;
class Texture;
struct Bitmap;

// A texture and its natural size in content units.
struct Picture {
    std::shared_ptr<const Texture> texture;
    Vec2 size;

    // The texture coordinates of a part of it.
    [[nodiscard]] Box uvOf(const Box& part) const {
        return Affine::of({}, 0, {1 / size.x, 1 / size.y})(part);
    }
};
using PictureRef = std::shared_ptr<const Picture>;

// Loads each picture once and lets it go with its last user. On a fine screen the file with the image suffix
// before its extension is taken when there is one.
class Textures {
public:
    Textures(Engine& engine, Graphics& graphics, std::string imageSuffix);

    // A picture that cannot be loaded is reported and gives null. `blur` is the size of a Gaussian blur
    // across and down, in content units.
    PictureRef load(const std::string& file, Directory directory = Directory::Resources, Vec2 blur = {});
    // The pixels themselves, for those who look at them; reported likewise.
    std::optional<Bitmap> decode(const std::string& file, Directory directory = Directory::Resources);
    // A picture that is not shared.
    PictureRef make(Bitmap bitmap, float pixelsPerUnit);

    [[nodiscard]] int count() const { return tally_->count; }
    [[nodiscard]] std::size_t bytes() const { return tally_->bytes; }

private:
    struct Tally {
        int count = 0;
        std::size_t bytes = 0;
    };
    struct Source {
        std::string file;
        float pixelsPerUnit;
    };

    [[nodiscard]] Source sourceOf(const std::string& file, Directory directory) const;

    Engine& engine_;
    Graphics& graphics_;
    std::string imageSuffix_;
    std::map<std::string, std::weak_ptr<const Picture>> loaded_;
    std::shared_ptr<Tally> tally_ = std::make_shared<Tally>();
};

}  // namespace kettle
