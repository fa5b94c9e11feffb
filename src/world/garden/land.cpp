#include "world/garden/land.h"

#include <algorithm>
#include <array>

#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "world/garden/vegetable.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr int kFertility = 15;  // moisture for one stage of growth

}  // namespace

Land::Land(World& world, Params params) : Group(world.engine), onRipe_(std::move(params.onFetusRipe)) {
    for (int row = 0; row < params.height; ++row) {
        for (int column = 0; column < params.width; ++column) {
            Soil& bed = *beds_.emplace_back(&add<Soil>(world, {.onTap = params.onTap}));
            bed.moveTo({static_cast<float>(column) * (bed.width() + params.horizontalPad),
                        static_cast<float>(row) * (bed.height() + params.verticalPad)});
        }
    }
    // Centred once and for all: the land must not shift as its plants change size.
    const Vec2 centre = localBounds().centre();
    for (Soil* bed : beds_) bed->moveBy(-centre);

    const Body body =
        engine().physics().addBody(*this, {.type = BodyType::Static, .isSensor = true, .groupIndex = -1});
    body.onCollision(*this, [this](const Collision& collision) {
        if (collision.began()) towater(collision.other.node()->position());
    });
}

void Land::hideVegetables(Duration time, Duration delay) {
    for (Soil* bed : beds_) bed->hideVeg(time, delay);
}

void Land::towater(Vec2 position) {
    if (ripe_) return;
    const auto under = std::ranges::find_if(
        beds_, [position](Soil* bed) { return bed->contentBounds().contains(position); });
    if (under == beds_.end()) return;
    Soil& watered = **under;
    watered.addWater(1);
    if (watered.getMoisture() >= kFertility) watered.fructify();

    ripe_ = std::ranges::all_of(beds_, [](Soil* bed) { return bed->getFetusMaturity() == Vegetable::kRipe; });
    if (ripe_ && onRipe_) onRipe_();
}

void plantVegetables(Land& land) {
    constexpr std::size_t kCandidates = 3;
    std::array<int, 6> lastPlanted{};
    int turn = 0;
    for (Soil* bed : land.beds()) {
        auto sorted = lastPlanted;
        std::ranges::sort(sorted);
        std::size_t kind = 0;
        do kind = land.random().index(lastPlanted.size());
        while (lastPlanted.at(kind) > sorted[kCandidates - 1]);
        lastPlanted.at(kind) = ++turn;
        bed->plant(static_cast<int>(kind) + 1);
    }
}

}  // namespace kettle
