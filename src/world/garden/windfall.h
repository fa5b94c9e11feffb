#pragma once

#include "engine/display/image.h"
#include "engine/physics/body.h"

namespace kettle {

// Items never touch each other, the ground or its walls: only the basket stops them.
inline constexpr int kOrchardGroup = -1;

// A fruit or a leaf on its way down from the tree. A leaf floats and sways.
class Windfall : public Image {
public:
    // Draws its kind.
    explicit Windfall(Engine& engine);

    [[nodiscard]] bool bad() const { return kind_ == kLeaf; }
    [[nodiscard]] bool caught() const { return caught_; }

    void dropFrom(Vec2 position);
    // Its fall is over, and its body goes.
    void markCaught();
    // It falls through everything from now on.
    void letThrough() const { body_.setSensor(true); }

private:
    static constexpr int kLeaf = 7;

    Windfall(Engine& engine, int kind);
    void sway();

    int kind_;
    Body body_;
    float spawnX_ = 0;
    float direction_ = -1;
    bool caught_ = false;
};

}  // namespace kettle
