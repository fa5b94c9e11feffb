#include "engine/display/textures.h"

#include <fmt/core.h>

#include "engine/core/errors.h"
#include "engine/display/blur.h"
#include "engine/display/graphics.h"
#include "engine/engine.h"
#include "engine/io/files.h"

namespace kettle {

Textures::Textures(Engine& engine, Graphics& graphics, std::string imageSuffix)
    : engine_(engine), graphics_(graphics), imageSuffix_(std::move(imageSuffix)) {}

PictureRef Textures::load(const std::string& file, Directory directory, Vec2 blur) {
    const std::string key = fmt::format("{} {} {} {}", static_cast<int>(directory), blur.x, blur.y, file);
    if (const auto found = loaded_.find(key); found != loaded_.end()) {
        if (PictureRef shared = found->second.lock()) return shared;
    }

    std::optional<Bitmap> bitmap = decode(file, directory);
    if (!bitmap) return nullptr;
    const float pixelsPerUnit = sourceOf(file, directory).pixelsPerUnit;
    applyGaussianBlur(*bitmap, blur * pixelsPerUnit);
    PictureRef picture = make(std::move(*bitmap), pixelsPerUnit);
    std::erase_if(loaded_, [](const auto& entry) { return entry.second.expired(); });
    loaded_[key] = picture;
    return picture;
}

std::optional<Bitmap> Textures::decode(const std::string& file, Directory directory) {
    const auto path = engine_.files().pathFor(sourceOf(file, directory).file, directory);
    std::optional<Bitmap> bitmap = path ? graphics_.decode(*path) : std::nullopt;
    if (!bitmap) engine_.errors().report("cannot load the picture " + file);
    return bitmap;
}

PictureRef Textures::make(Bitmap bitmap, float pixelsPerUnit) {
    const Vec2 size =
        Vec2{static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)} / pixelsPerUnit;
    const std::size_t bytes = bitmap.pixels.size();
    auto picture = std::make_unique<Picture>(Picture{graphics_.makeTexture(std::move(bitmap)), size});
    tally_->count += 1;
    tally_->bytes += bytes;
    return {picture.release(), [tally = tally_, bytes](const Picture* released) {
                tally->count -= 1;
                tally->bytes -= bytes;
                std::default_delete<const Picture>()(released);
            }};
}

Textures::Source Textures::sourceOf(const std::string& file, Directory directory) const {
    if (!imageSuffix_.empty()) {
        std::string fine = file;
        fine.insert(std::min(file.rfind('.'), file.size()), imageSuffix_);
        if (engine_.files().exists(fine, directory)) return {fine, 2};
    }
    return {file, 1};
}

}  // namespace kettle
