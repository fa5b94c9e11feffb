#pragma once

#include <vector>

#include "world/garden/soil.h"

namespace kettle {

// A grid of beds around its origin, which turns the drops that reach it into growth.
class Land : public Group {
public:
    struct Params {
        int width = 1;  // beds in a row
        int height = 1;
        float horizontalPad = 0;
        float verticalPad = 0;
        std::function<void(const Soil::Tap&)> onTap;
        Callback onFetusRipe;  // once, when every bed is ripe
    };

    Land(World& world, Params params);

    // Row by row from the top.
    [[nodiscard]] const std::vector<Soil*>& beds() const { return beds_; }
    void hideVegetables(Duration time, Duration delay);
    void delete_() { remove(); }

private:
    void towater(Vec2 position);

    std::vector<Soil*> beds_;
    Callback onRipe_;
    bool ripe_ = false;
};

// Sows every bed with one of the three kinds that have waited longest, so that neighbours in a row differ.
void plantVegetables(Land& land);

}  // namespace kettle
