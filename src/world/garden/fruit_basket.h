#pragma once

#include <functional>

#include "engine/display/group.h"
#include "engine/physics/body.h"

namespace kettle {

class Windfall;
struct Screen;
struct World;

// The basket that is dragged along the ground to catch what falls, with the ground and the walls that hold
// it. The group itself stays at the origin.
class FruitBasket : public Group {
public:
    struct Params {
        Vec2 at;
        std::function<void(const Windfall&)> onCatch;
    };

    FruitBasket(World& world, Params params);

    // The side that faces the player. It may be moved to another group at the origin, above what falls.
    [[nodiscard]] Node& front() const { return *front_; }
    // From now on it stands still and catches nothing.
    void freeze();

protected:
    void finalize() override { front_.remove(); }

private:
    void addGround();
    void touch(const Touch& touch);
    void letGo();
    void collide(const Collision& collision);
    void catchWithin(float reach, Windfall& item);
    void stow(Windfall& item);

    const Screen& screen_;
    Params params_;
    Node& back_;
    Handle<Node> front_;
    Group& load_;
    Body body_;
    Joint pull_;
    Owner play_{engine()};  // of what ends when it freezes
};

}  // namespace kettle
