#include "world/garden/clouds.h"

#include <array>

#include "engine/core/random.h"
#include "engine/display/image.h"
#include "frame/screen.h"
#include "world/images.h"

namespace kettle {
namespace {

constexpr std::array<Vec2, 3> kSizes{{{129, 61}, {68, 36}, {145, 125}}};

}  // namespace

Clouds::Clouds(Engine& engine, const Screen& screen) : Group(engine), screen_(screen) {
    addCloud(1, 1 / 5.0F, 1 / 5.0F);
    onFrame([this] { drift(); });
}

void Clouds::addCloud(int kind, float top, float depth) {
    const Vec2 size = kSizes.at(static_cast<std::size_t>(kind - 1));
    speed_ = 0.1F + random().fraction() / 8;
    const Vec2 at{screen_.LEFT - size.x / 2, screen_.Ya * (top + depth * random().fraction())};
    cloud_ = &add<Image>({.file = imagePath("fgarden/cloud", kind), .size = size, .at = at});
}

void Clouds::drift() {
    cloud_->x += speed_;
    if (cloud_->x <= screen_.RIGHT + cloud_->width()) return;
    cloud_->remove();
    addCloud(random().integer(1, kSizes.size()), 1 / 4.0F, 1 / 6.0F);
}

}  // namespace kettle
