/*
 * Emits puffs from one point of the pot by a timer that renews itself. start() drops the pending
 * timer, releases a puff at once and schedules the next; each timer run adds a puff, lowers the
 * intensity and schedules again. intensify() changes only the number, so a pause that is already
 * running keeps its length.
 */
#include "world/kitchen/steam.h"

#include "engine/display/image.h"
#include "world/images.h"

namespace kettle {
namespace {

constexpr float kCalmest = 1;
constexpr float kWildest = 11;
constexpr float kStirringLimit = 10;
constexpr float kCalmingPerPuff = 2;
constexpr Duration kPausePerDegree = 420ms;
constexpr Duration kLife = 6000ms;
constexpr Duration kSwayDelay = 200ms;

}  // namespace

void Steam::start(float intensity) {
    intensity_ = std::clamp(intensity, kCalmest, kWildest);
    next_.cancel();
    addPuff();
    scheduleNext();
}

void Steam::intensify(float change) {
    const float wanted = intensity_ + change;
    if (wanted >= kCalmest && wanted < kStirringLimit) intensity_ = wanted;
}

void Steam::scheduleNext() {
    // From intensity 11 the pauses grow as it calms: 0 ms, then 840 ms at 9, then 1260 ms more at
    // 6 if it were started there anew, which gives 2100 ms.
    next_ = pot_.after(kPausePerDegree * (kWildest - intensity_), [this] {
        addPuff();
        if (intensity_ > kCalmest) intensity_ -= kCalmingPerPuff;
        scheduleNext();
    });
}

void Steam::addPuff() {
    auto& puff = pot_.add<Image>({.file = imagePath("soup/steam.png"),
                                  .size = Vec2{34, 84},
                                  .at = source_,
                                  .anchor = anchor::kBottom});
    puff.setScale(0.1F);

    const float vigour = intensity_ - kCalmest;
    // Delay and motion make 3000 ms together, so the two sways fill the puff's life of 6000 ms.
    const auto sway = [&puff, vigour](float side) {
        return puff.tween(puff, {.rotation = side * (3 + 0.1F * vigour),
                                 .xScale = -side * (0.4F + 0.03F * vigour),
                                 .time = kLife / 2 - kSwayDelay,
                                 .delay = kSwayDelay,
                                 .easing = easing::inOutBack});
    };
    sway(1).then([sway] { sway(-1); });
    puff.tween(puff, {.yScale = 0.6F + 0.1F * vigour, .alpha = 0, .time = kLife}).thenRemove();
}

}  // namespace kettle
