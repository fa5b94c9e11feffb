/*
 * Swings a lid between open, nodding and closed by rotating the whole group about its hinge.
 * Activation waits, then listens for touches and starts a nod that repeats itself until the lid is
 * closed.
 */
#include "world/kitchen/blender_cap.h"

#include "engine/display/image.h"
#include "world/kitchen/parts.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr Vec2 kHinge{0.75F, 0.85F};
constexpr float kOpen = 135;
constexpr float kNodding = 110;

}  // namespace

BlenderCap::BlenderCap(World& world, Params params)
    : Group(world.engine), params_(std::move(params)), effects_(world, *this, {Effect::blender_close}) {
    addPicture(*this, "blender_cap", {140, 44}).anchor = kHinge;
    rotation = kOpen;
}

void BlenderCap::activate() {
    if (closed_) return;
    // Dropping the earlier timer, listener and nod first keeps repeated calls from stacking up.
    disarm();
    pending_ = after(1000ms, [this] { arm(); });
}

void BlenderCap::arm() {
    touches_ = onTouch(*this, [this](const Touch& touch) {
        if (touch.began()) close();
        return false;
    });
    hint(1000ms);
    toFront();
}

void BlenderCap::disarm() {
    touches_.cancel();
    pending_.cancel();
    cancelTweens();
}

// Each nod schedules the next one 5s later; only cancelling the tweens breaks the chain.
void BlenderCap::hint(Duration delay) {
    tween(*this, {.rotation = kNodding, .time = 800ms, .delay = delay, .easing = easing::outExpo})
        .then([this] {
            tween(*this, {.rotation = kOpen, .time = 1000ms, .easing = easing::outBounce}).then([this] {
                hint(5000ms);
            });
        });
}

void BlenderCap::close() {
    // Disarming first keeps the nod from competing with the closing swing and a second touch from
    // closing it again.
    disarm();
    closed_ = true;
    if (params_.onClose) params_.onClose(Closing::Began);
    tween(*this, {.rotation = 0, .time = 600ms, .easing = easing::outInCirc}).then([this] {
        if (params_.onClose) params_.onClose(Closing::Ended);
        effects_.playSound(Effect::blender_close);
    });
}

}  // namespace kettle
