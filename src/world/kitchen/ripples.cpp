/*
 * Plays a burst of five widening, fading rings, each started by the timer of the one before.
 * `start` adds all five to `outstanding_` at once, and each timer takes one off.
 */
#include "world/kitchen/ripples.h"

#include "engine/display/image.h"
#include "world/kitchen/parts.h"

namespace kettle {
namespace {

constexpr int kRings = 5;
constexpr float kFirstScale = 0.2F;
constexpr float kFullScale = 2.2F;
constexpr float kSmallestScale = 0.01F;

// Each ring lives longer than the one before, and is followed later.
constexpr Duration kFirstLife = 400ms;
constexpr double kLifeGrowth = 1.4;
constexpr Duration kFirstGap = 200ms;
constexpr double kGapGrowth = 1.2;

}  // namespace

void Ripples::start(const Burst& burst) {
    // A refused burst draws nothing and does not call `burst.then`.
    if (!ready()) return;
    outstanding_ += kRings;
    addRing(burst, 0);
}

void Ripples::addRing(const Burst& burst, int number) {
    Group& parent = *burst.parent;
    const bool last = number + 1 == kRings;

    Image& ring = addPicture(parent, "circle_water", {50, 10}, burst.at);
    parent.insert(ring, burst.place);
    ring.setScale(kFirstScale);
    // A reach of 0.5 ends at scale 1.1; a reach of 0 is held at 0.01, so the scale never becomes
    // zero.
    ring.tween(ring, {.scale = std::max(kFullScale * burst.reach, kSmallestScale),
                      .alpha = 0,
                      .time = kFirstLife * std::pow(kLifeGrowth, number)})
        .then(last ? burst.then : nullptr)
        .thenRemove();

    // The last gap is about 415 ms and the last ring lives about 1537 ms, so the count is settled
    // before `then` runs.
    parent.after(kFirstGap * std::pow(kGapGrowth, number), [this, burst, number, last] {
        --outstanding_;
        if (!last) addRing(burst, number + 1);
    });
}

}  // namespace kettle
