#pragma once

#include <functional>
#include <vector>

#include "world/garden/soil.h"

namespace kettle {

// The grid of beds, around its origin. A drop with a body that reaches it waters the bed that it is over.
class Land : public Group {
public:
    struct Params {
        int width = 1;  // in beds
        int height = 1;
        float horizontalPad = 0;
        float verticalPad = 0;
        std::function<void(const SoilTap&)> onTap;
        Callback onFetusRipe;  // once, when the last bed ripens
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

// Gives each bed one of the three kinds that have been planted least recently.
void plantVegetables(Land& land);

}  // namespace kettle
