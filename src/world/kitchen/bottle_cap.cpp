/*
 * Lets a cap be dragged to its link point while active, drawing attention to itself whenever it is
 * not held.
 */
#include "world/kitchen/bottle_cap.h"

#include "world/kitchen/parts.h"

namespace kettle {
namespace {

constexpr Vec2 kTolerance{40, 20};

}  // namespace

BottleCap::BottleCap(World& world, Params params)
    : Draggable(world, {params.link, kTolerance}, {Effect::on_table}), params_(std::move(params)) {
    addShadow("glass_shadow", {63, 15}, {7, 23.5F});
    addPicture(*this, "bottle_cap", {40, 53});
}

void BottleCap::activate(bool active) {
    if (std::exchange(active_, active) == active) return;
    if (active) {
        startDragging();
        callAttention();
    } else {
        // Must precede stopDragging(), which clears the finger; letGo() would then return early
        // and leave the cap in mid-air.
        letGo();
        stopDragging();
    }
}

void BottleCap::onLetGo() {
    if (active_) callAttention();
}

void BottleCap::onLink() {
    active_ = false;
    if (params_.onLinked) params_.onLinked();
}

}  // namespace kettle
