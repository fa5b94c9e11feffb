#include "world/garden/vegetable.h"

#include <array>

#include "engine/display/image.h"
#include "world/images.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr Duration kGrowTime = 400ms;
constexpr std::array kGrowEffects{Effect::vgarden_veg_grow1, Effect::vgarden_veg_grow2,
                                  Effect::vgarden_veg_grow3};

}  // namespace

Vegetable::Vegetable(World& world, Params params)
    : Group(world.engine),
      stage_(params.stage),
      effects_(world, *this, {Effect::vgarden_put_veg, kGrowEffects[0], kGrowEffects[1], kGrowEffects[2]}) {
    add<Image>({.file = imagePath("vgarden/offshoot.png"), .size = Vec2{37, 25}, .alpha = 0});
    add<Image>({.file = imagePath("vgarden/offshoot1.png"), .size = Vec2{52, 50}, .alpha = 0});
    add<Image>({.file = imagePath("vgarden/vegetable", params.body),
                .size = Vec2{66, 53},
                .at = {0, 10},
                .alpha = 0});
    if (stage_ > 0) pictureOf(stage_).alpha = 1;
}

void Vegetable::grow() {
    if (stage_ == kRipe) return;
    if (stage_ > 0) tween(pictureOf(stage_), {.alpha = 0, .time = kGrowTime});
    effects_.playSound(kGrowEffects.at(static_cast<std::size_t>(stage_)));
    tween(pictureOf(++stage_), {.alpha = 1, .time = kGrowTime});
}

}  // namespace kettle
