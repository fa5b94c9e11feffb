/*
 * Adds a cloud just outside the left edge, moves it each frame, and replaces it once it is well
 * past the right edge. The first is of kind 1; later kinds are random.
 */
#include "world/garden/clouds.h"

#include <array>

#include "engine/core/random.h"
#include "engine/display/image.h"
#include "frame/screen.h"
#include "world/images.h"

namespace kettle {
namespace {

// By kind, which counts from 1.
constexpr auto kSizes = std::to_array<Vec2>({{129, 61}, {68, 36}, {145, 125}});

}  // namespace

Clouds::Clouds(Engine& engine, const Screen& screen) : Group(engine), screen_(screen) {
    send(1, screen.Ya / 5, screen.Ya / 5);
    onFrame([this] { drift(); });
}

void Clouds::send(int kind, float top, float spread) {
    const Vec2 size = kSizes.at(static_cast<std::size_t>(kind - 1));
    cloud_.remove();
    cloud_ = add<Image>({.file = imagePath("fgarden/cloud", kind),
                         .size = size,
                         .at = {screen_.LEFT - size.x / 2, top + spread * random().fraction()}});
    // From 0.1 up to 0.225.
    speed_ = 0.1F + random().fraction() / 8;
}

void Clouds::drift() {
    cloud_->x += speed_;
    // A whole width past the edge, though half would hide it: 129 units for kind 1.
    if (cloud_->x > screen_.RIGHT + cloud_->width()) {
        send(random().integer(1, kSizes.size()), screen_.Ya / 4, screen_.Ya / 6);
    }
}

}  // namespace kettle
