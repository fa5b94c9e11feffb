/*
 * Stacks pictures into a glass under a funnel and fills it by moving a mask over water that itself
 * stands still. Parts added later lie on top, so the order in the constructor puts the stream
 * behind the funnel, the water and the glass front. fill() starts sound, stream and rising level
 * together, and can serve only once, because the stream is removed at its end.
 */
#include "world/pipes/funnel_glass.h"

#include "engine/display/image.h"
#include "world/images.h"
#include "world/pipes/wobble.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr Vec2 kGlassSize{68, 91.5F};
constexpr float kMaskWhenEmpty = 34;
constexpr Wobble kWaver{{{{0.1F, 70ms}, {-0.08F, 60ms}, {0.08F, 70ms}, {-0.08F, 60ms}}}, 160ms, 50ms, true};

}  // namespace

FunnelGlass::FunnelGlass(World& world) : Group(world.engine), effects_(world, *this, {Effect::pipes_water}) {
    const auto addPart = [this](std::string_view file, Vec2 size, Vec2 at) {
        return &add<Image>({.file = imagePath(file), .size = size, .at = at});
    };
    addPart("kitchen/glass_shadow.png", {63, 15}, {7.875F, 37.75F});
    addPart("kitchen/glass_back.png", kGlassSize, {});
    stream_ = addPart("kitchen/water_fill.png", {20, 88}, {0, -10});
    addPart("pipes/funnel.png", {70, 25}, {0, -48.75F});
    water_ = addPart("kitchen/water.png", {68, 84}, {0, 2});
    addPart("kitchen/glass_front.png", kGlassSize, {});

    stream_->alpha = 0;
    setMask(*water_, imagePath("kitchen/mask_glass"));
    water_->maskY = kMaskWhenEmpty;
}

void FunnelGlass::fill(Callback onFull) {
    effects_.playSound(Effect::pipes_water, {.duration = 1500ms});
    waver();
    tween(*stream_, {.alpha = 1, .time = 300ms, .easing = easing::outQuad});
    // The mask travels 68 units upwards, from 34 to -34.
    tween(*water_, {.maskY = -kMaskWhenEmpty, .time = 1900ms, .easing = easing::outQuad})
        .then([this, onFull = std::move(onFull)] {
            stream_->remove();
            onFull();
        });
}

void FunnelGlass::waver() {
    // One round takes 4 x 160 + 260 + 50 = 950 ms, so two rounds last as long as the filling.
    wobble(*stream_, kWaver, [this] { waver(); });
}

}  // namespace kettle
