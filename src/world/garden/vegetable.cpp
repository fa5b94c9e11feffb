/*
 * Shows a plant as three stacked pictures, of which the one for the present stage is opaque. grow
 * dissolves one picture into the next, plays the sound of that step and stops at kRipe.
 */
#include "world/garden/vegetable.h"

#include "engine/display/image.h"
#include "world/images.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr Duration kDissolveTime = 400ms;
constexpr std::array kGrowthSounds{Effect::vgarden_veg_grow1, Effect::vgarden_veg_grow2,
                                   Effect::vgarden_veg_grow3};

}  // namespace

Vegetable::Vegetable(World& world, Params params)
    : Group(world.engine),
      looks_{&add<Image>({.file = imagePath("vgarden/offshoot.png"), .size = Vec2{37, 25}}),
             &add<Image>({.file = imagePath("vgarden/offshoot1.png"), .size = Vec2{52, 50}}),
             &add<Image>(
                 {.file = imagePath("vgarden/vegetable", params.body), .size = Vec2{66, 53}, .at = {0, 10}})},
      stage_(params.stage),
      effects_(world, *this,
               {Effect::vgarden_put_veg, kGrowthSounds[0], kGrowthSounds[1], kGrowthSounds[2]}) {
    // Places count from 1, so stage 0 matches no picture and a seed stays unseen.
    for (Node* look : looks_) look->alpha = look->place() == stage_ ? 1 : 0;
}

void Vegetable::grow() {
    if (stage_ == kRipe) return;
    // The old stage is the index of the next picture: from stage 1, looks_[0] fades out, looks_[1]
    // fades in and stage_ becomes 2.
    const auto next = static_cast<std::size_t>(stage_++);
    if (next > 0) tween(*looks_[next - 1], {.alpha = 0, .time = kDissolveTime});
    tween(*looks_[next], {.alpha = 1, .time = kDissolveTime});
    effects_.playSound(kGrowthSounds[next]);
}

}  // namespace kettle
