/*
 * Assembles a drinking glass in layers and empties it when it reaches its link. `fill` has to run
 * first, because `onLink` shrinks the liquid through the `smoothie_` handle. Linking calls
 * `onLinked` at once; `onReleased` follows when the four-second drain ends, just before the
 * endless drinking sound is stopped.
 */
#include "world/kitchen/empty_glass.h"

#include "engine/display/image.h"
#include "world/kitchen/parts.h"

namespace kettle {
namespace {

constexpr Vec2 kSize{76, 132};
constexpr Vec2 kTolerance{30, 20};

}  // namespace

EmptyGlass::EmptyGlass(World& world, Params params)
    : Draggable(world, {params.link, kTolerance}, {Effect::on_table, Effect::baby_drink}),
      params_(std::move(params)) {
    addShadow("bottle_shadow", {72, 19}, {10, 58});
    addPicture(*this, "glass2_back", kSize);
    addPicture(*this, "straw", {8, 155}, {-15, -20}).rotation = -15;
    front_ = &addPicture(*this, "glass2_front", kSize);
    startDragging();
}

void EmptyGlass::fill(int case_) {
    smoothie_ = addLiquid(*this, {.fill = "smoothie/blender_fill",
                                  .case_ = case_,
                                  .size = {80, 112},
                                  .at = {0, kSize.y / 2},
                                  .anchor = anchor::kBottom,
                                  .mask = "glass2_mask",
                                  .maskOffset = {-0.5F, -1},
                                  .alpha = 0.9F});
    smoothie_->maskScaleX = 0.98F;
    smoothie_->maskScaleY = 0.85F;
    // A new picture lands in front of the others, so the liquid is moved to the front picture's
    // place, behind the glass and before the straw.
    insert(*smoothie_, front_->place());
}

void EmptyGlass::onLink() {
    moveTo(link_.at);
    if (params_.onLinked) params_.onLinked();
    effects_.playSound(Effect::baby_drink, SoundEffectsPlayer::kEndless);
    // The liquid is anchored at its bottom, so losing height lowers the surface while the base
    // stays put.
    tween(*smoothie_, {.height = 0, .maskY = -57, .time = 4000ms, .easing = easing::outInCirc}).then([this] {
        if (params_.onReleased) params_.onReleased();
        effects_.stopSound(Effect::baby_drink);
    });
}

void EmptyGlass::hide() {
    slideAway(*this, 600ms);
}

}  // namespace kettle
