#pragma once

#include <memory>
#include <string>

#include <box2d/b2_body.h>

#include "engine/core/signal.h"
#include "engine/physics/body.h"

namespace kettle::physics {

// A Box2D body tied to its node. The body's origin is the centre that the node's box had when the body was
// made, so the shape stays under the drawing wherever the node is anchored.
class BodyTask : public Task, public std::enable_shared_from_this<BodyTask> {
public:
    BodyTask(b2World& world, Node& node, const BodyParams& params);

    static BodyTask& of(b2Body& body);

    [[nodiscard]] Node& node() const { return node_; }
    [[nodiscard]] const std::string& id() const { return id_; }
    // The body, standing where its node stands now.
    b2Body& placed();

    void followNode();
    void moveNode();
    // Box2D lets sleeping bodies lie, whatever becomes of a static body beside them.
    void wakeNeighbours();

    Signal<void(const Collision&)> collided;
    TaskList<Task> joints;

private:
    struct Pose {
        Vec2 position;
        float rotation;
        Vec2 arm;  // from the node's position to the body's origin, before the rotation

        friend bool operator==(const Pose&, const Pose&) = default;
    };

    void onEnd() override;
    [[nodiscard]] Pose nodePose() const;
    void place(const Pose& pose);

    Node& node_;
    std::string id_;
    Vec2 centre_;
    b2Body* body_ = nullptr;
    // Where the node and the body stood when they last agreed.
    Pose pose_{};
    b2Vec2 origin_{0, 0};
    float angle_ = 0;
};

}  // namespace kettle::physics
