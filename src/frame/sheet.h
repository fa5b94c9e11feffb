#pragma once

#include <vector>

#include "engine/core/geometry.h"

namespace kettle {

// The frames of a sheet, row by row: squares of that side, each with a margin of two pixels all round.
inline std::vector<Box> gridOfFrames(float side, int columns, int rows) {
    constexpr float kMargin = 2;
    std::vector<Box> frames;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const Vec2 cell =
                Vec2{static_cast<float>(column), static_cast<float>(row)} * (side + 2 * kMargin);
            frames.push_back(Box::at(cell + Vec2{kMargin, kMargin}, {side, side}));
        }
    }
    return frames;
}

}  // namespace kettle
