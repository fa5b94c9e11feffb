#pragma once

#include "engine/display/image.h"
#include "engine/physics/body.h"

namespace kettle {

// A fruit or a leaf on its way down from the tree. It removes itself when it has left the screen.
class Windfall : public Image {
public:
    static constexpr int kLeaf = 7;  // the kinds below it are fruits
    // Shared with the ground, so that only the basket stops a fall.
    static constexpr int kCollisionGroup = -1;

    struct Params {
        int kind = 1;
        Box screen;
        Callback onLost;
    };

    Windfall(Engine& engine, Params params);

    [[nodiscard]] bool isLeaf() const { return params_.kind == kLeaf; }
    [[nodiscard]] bool caught() const { return caught_; }

    // Lets it go from there.
    void drop(Vec2 from);
    // From now on it neither sways nor can be lost.
    void markCaught();
    [[nodiscard]] const Body& body() const { return body_; }

private:
    void sway();
    void checkLost();

    Params params_;
    Body body_;
    Listener falling_;
    float spawnX_ = 0;
    float swayDirection_ = -1;
    bool caught_ = false;
};

}  // namespace kettle
