/*
 * Lays out a grid of beds and turns water into growth. A static sensor body reports the drops that
 * touch the land; towater finds the bed under a drop, adds one unit of moisture and lets the bed
 * grow once it holds enough. It then checks the whole grid, reports ripeness once and ignores
 * further water. Beds must be planted first, by plantVegetables for instance, or their moisture
 * leads to nothing.
 */
#include "world/garden/land.h"

#include <algorithm>
#include <array>

#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "world/food.h"
#include "world/garden/hose.h"
#include "world/garden/vegetable.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr int kFertility = 15;  // drops for one stage of growth
constexpr std::size_t kKindsToChooseFrom = 3;

}  // namespace

Land::Land(World& world, Params params) : Group(world.engine), onRipe_(std::move(params.onFetusRipe)) {
    for (int row = 0; row < params.height; ++row) {
        for (int column = 0; column < params.width; ++column) {
            auto& bed = add<Soil>(world, {.onTap = params.onTap});
            bed.moveTo({static_cast<float>(column) * (bed.width() + params.horizontalPad),
                        static_cast<float>(row) * (bed.height() + params.verticalPad)});
            beds_.push_back(&bed);
        }
    }
    // Centred once: what grows on it later must not shift it.
    const Vec2 centre = localBounds().centre();
    for (Soil* bed : beds_) bed->moveBy(-centre);

    const Body sensor =
        engine().physics().addBody(*this, {.type = BodyType::Static, .isSensor = true, .groupIndex = -1});
    sensor.onCollision(*this, [this](const Collision& collision) {
        if (collision.began() && collision.other.id() == Hose::kWaterId)
            towater(collision.other.node()->position());
    });
}

void Land::hideVegetables(Duration time, Duration delay) {
    for (Soil* bed : beds_) bed->hideVeg(time, delay);
}

void Land::towater(Vec2 position) {
    if (ripe_) return;
    // A drop that falls between the beds waters nothing.
    const auto hit =
        std::ranges::find_if(beds_, [&](const Soil* bed) { return bed->contentBounds().contains(position); });
    if (hit == beds_.end()) return;

    Soil& watered = **hit;
    watered.addWater(1);
    // fructify empties the moisture again, so a seed needs three times 15, or 45, drops to ripen.
    if (watered.getMoisture() >= kFertility) watered.fructify();

    // A bed without a vegetable counts as stage 0 and keeps the land from being ripe.
    ripe_ = std::ranges::all_of(beds_,
                                [](const Soil* bed) { return bed->getFetusMaturity() == Vegetable::kRipe; });
    if (ripe_ && onRipe_) onRipe_();
}

void plantVegetables(Land& land) {
    std::array<int, kCases> lastPlanted{};  // the turn, from 1
    int turn = 0;
    for (Soil* bed : land.beds()) {
        auto oldestFirst = lastPlanted;
        std::ranges::sort(oldestFirst);
        std::size_t kind = 0;
        // With last turns 4, 2, 0 and 1 the sorted copy is 0, 1, 2, 4: the limit is 2, so the kind
        // from turn 4 is drawn again. Unplanted kinds tie at 0 and all pass.
        do {
            kind = land.random().index(lastPlanted.size());
        } while (lastPlanted[kind] > oldestFirst[kKindsToChooseFrom - 1]);
        lastPlanted[kind] = ++turn;
        bed->plant(static_cast<int>(kind) + 1);
    }
}

}  // namespace kettle
