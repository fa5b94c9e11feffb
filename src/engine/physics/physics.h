#pragma once

#include <memory>

#include "engine/physics/body.h"

namespace kettle {

class Engine;

// The one physics world: 30 units to the metre, gravity 9.8 m/s² downwards.
class Physics {
public:
    explicit Physics(Engine& engine);
    ~Physics();

    // The world stands still until it is started. Stopping it removes every body.
    void start();
    void stop();

    // The body ends with its node, and replaces one that the node has already.
    Body addBody(Node& node, const BodyParams& params = {});
    // False when it has none.
    [[nodiscard]] Body bodyOf(const Node& node) const;

    // Pulls that point of the body towards a target, which starts at the point.
    Joint addTouchJoint(const Body& body, Vec2 point);
    Joint addPivotJoint(const Body& a, const Body& b, Vec2 pivot);
    Joint addDistanceJoint(const Body& a, const Body& b, Vec2 onA, Vec2 onB, float length);

    // Moves the world by one step, then tells the contacts.
    void step();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace kettle
