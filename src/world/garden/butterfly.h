#pragma once

#include <optional>

#include "engine/display/group.h"

namespace kettle {

// Flutters about an area, turning towards one random point after another.
class Butterfly : public Group {
public:
    struct Params {
        int kind = 1;
        Vec2 area;  // from the origin
    };

    Butterfly(Engine& engine, Params params);

private:
    void fly();
    void steer();
    void pickTarget();
    [[nodiscard]] Vec2 randomPoint() const;

    Vec2 area_;
    Vec2 target_;
    std::optional<float> heading_;  // radians
};

}  // namespace kettle
