/*
 * Lets a finger drag a hose about and spray drops. A touch starts repeating timers through
 * `turnon`, each accepted stroke adds a short one of its own, and each tick makes a drop in
 * `addDrop`. Lifting the finger cancels them all. The drops live in a group on the stage, so those
 * in flight do not follow the hose.
 */
#include "world/garden/hose.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/display/display.h"
#include "engine/display/image.h"
#include "engine/physics/physics.h"
#include "frame/frame.h"
#include "world/images.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr Box kReach{10, 20, 280, 440};  // the nozzle stays off its edges
constexpr Vec2 kSpout{5, -2};

constexpr int kIdleSprays = 7;
constexpr float kIdleSpeed = 100;
constexpr int kDropsPerStroke = 6;
constexpr Duration kDropInterval = 100ms;

constexpr Vec2 kDropSize{5, 8};
constexpr Duration kFlightTime = 300ms;
constexpr Duration kLongestFade = 300ms;
constexpr float kFadePerSpeed = 0.8F;

bool inReach(Vec2 nozzle) {
    return nozzle.x > kReach.xMin && nozzle.x < kReach.xMax && nozzle.y > kReach.yMin &&
           nozzle.y < kReach.yMax;
}

}  // namespace

Hose::Hose(World& world, Params params)
    : Group(world.engine),
      world_(world),
      onFlows_(std::move(params.onWaterFlows)),
      drops_(engine().display().stage().add<Group>()),
      effects_(world, *this, {Effect::hose_water}) {
    moveTo(params.at);
    add<Image>({.file = imagePath("vgarden/gardentube.png"), .size = Vec2{33, 639}, .anchor = anchor::kTop});
    touch_ = onTouch(*this, [this](const Touch& event) {
        touch(event);
        return true;
    });
}

void Hose::hide() {
    tween(*this, {.y = world_.frame.screen.BOTTOM + 100, .time = 300ms})
        .onCancel([this] { delete_(); })
        .thenRemove();
}

void Hose::touch(const Touch& touch) {
    if (touch.began()) {
        lastpos_ = touch.position;
        takeFocus();
        // Without a count these run until the finger lifts: seven drops every 100 ms, none of
        // which waters.
        for (int i = 0; i < kIdleSprays; ++i) turnon(kIdleSpeed);
    } else if (touch.over()) {
        cancelTimers();
    } else if (hasFocus()) {
        stroke(touch.position);
    }
}

void Hose::stroke(Vec2 to) {
    const Vec2 offset = to - lastpos_;
    // A refused move keeps `lastpos_`, so the hose waits at the limit and goes on when the finger
    // is back in reach.
    if (!inReach(position() + offset)) return;
    moveBy(offset);
    lastpos_ = to;
    turnon(std::max(std::abs(offset.x), std::abs(offset.y)), kDropsPerStroke);
}

void Hose::turnon(float speed, std::optional<int> count) {
    // A stroke of (3, -8) has speed 8 and fades in 300 / 6.4, about 47 ms. The lower bound of 1
    // avoids a division by zero and keeps the fade within 300 ms.
    const Duration fadeTime = kLongestFade / std::max(kFadePerSpeed * speed, 1.0F);
    // The callback keeps its own countdown, so the sixth drop of a stroke is the one that waters.
    // It is not made if the finger lifts before then.
    every(
        kDropInterval, [this, fadeTime, left = count]() mutable { addDrop(fadeTime, left && --*left == 0); },
        count);
}

void Hose::addDrop(Duration fadeTime, bool waters) {
    const Vec2 size{kDropSize.x * random().whole(7, 15) / 10, kDropSize.y * random().whole(7, 15) / 10};
    const Vec2 flight{random().whole(-30, 30), -random().whole(1, 70)};

    // The hose's position is used as it is, so its parent must share the origin of the drops'
    // group.
    auto& drop = drops_->add<Image>(
        {.file = imagePath("vgarden/drop_water.png"), .size = size, .at = position() + kSpout});
    // Leans with the flight: 30 to the left gives -60 degrees.
    drop.rotation = 2 * flight.x;
    if (waters)
        engine().physics().addBody(drop, {.isSensor = true, .groupIndex = -2, .id = std::string(kWaterId)});

    drop.tween(drop, {.x = drop.x + flight.x, .y = drop.y + flight.y, .time = kFlightTime}).onStart([this] {
        effects_.playSound(Effect::hose_water, SoundEffectsPlayer::kEndless);
    });
    // Waits out the flight, then shrinks the drop away. The drop is removed before the count, so
    // zero means that no other is left and the endless sound can pause.
    drop.tween(drop, {.scale = 0.1F, .alpha = 0, .time = fadeTime, .delay = kFlightTime}).then([this, &drop] {
        drop.remove();
        if (drops_->numChildren() == 0) effects_.pauseSound(Effect::hose_water);
    });
    if (onFlows_) onFlows_();
}

}  // namespace kettle
