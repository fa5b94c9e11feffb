#pragma once

#include <functional>

#include "engine/display/group.h"
#include "engine/physics/body.h"

namespace kettle {

class Windfall;
struct World;

// The fruit garden's basket, with the ground that it slides on. The finger pulls it sideways, and what falls
// into it rides along. It lies at the origin of the garden, like the things that it catches.
class Basket : public Group {
public:
    struct Params {
        Vec2 at;
        std::function<void(const Windfall&)> onCatch;
    };

    Basket(World& world, Params params);

    // For the garden to draw over whatever falls.
    [[nodiscard]] Node& front() const { return *front_; }
    // It moves and catches no more.
    void freeze();

protected:
    void finalize() override { front_.remove(); }

private:
    void addGround();
    Body addRider(Node& rider);
    bool drag(const Touch& touch);
    void meet(Windfall& item, bool began);
    [[nodiscard]] bool holds(const Windfall& item, float reach) const;
    void take(Windfall& item);

    World& world_;
    Params params_;
    Node& back_;
    Group& load_;
    Handle<Node> front_;
    Body body_;
    Joint grip_;
    float lastX_ = 0;
};

}  // namespace kettle
