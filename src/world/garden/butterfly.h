#pragma once

#include <optional>

#include "engine/display/group.h"

namespace kettle {

// Flutters about in curves: it picks a new target as soon as it faces the last one.
class Butterfly : public Group {
public:
    static constexpr int kKinds = 4;

    struct Params {
        int kind = 1;
        Vec2 area;  // it starts, and finds its targets, between the origin and this point
    };

    Butterfly(Engine& engine, Params params);

private:
    void fly();
    // Turns towards the target; answers the new heading.
    float steer();
    void pickTarget();
    [[nodiscard]] Vec2 randomPoint() const;

    Vec2 area_;
    Vec2 target_;
    std::optional<float> heading_;  // radians
};

}  // namespace kettle
