#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/geometry.h"
#include "engine/core/task.h"

namespace kettle {

class Node;
class Owner;

enum class BodyType { Dynamic, Static };

// The shapes of a body. None follows its node's scale.
struct NodeRectangle {};
struct CircleShape {
    float radius;
};
// The opaque part of a picture, stretched over the node's rectangle. It is solid and may be concave.
struct TracedOutline {
    std::string image;
    float coarseness;  // how far the outline may stray, in content units
};

struct BodyParams {
    BodyType type = BodyType::Dynamic;
    std::variant<NodeRectangle, CircleShape, TracedOutline> shape;
    float density = 1;
    float friction = 0.3F;
    float bounce = 0.2F;
    bool isSensor = false;
    int groupIndex = 0;  // equal negative groups never meet, equal positive groups always do
    float gravityScale = 1;
    bool isFixedRotation = false;
    std::string id;
};

struct Collision;

// A handle to a node's body. The body's position and rotation are the node's own, in its parent: moving
// either moves the other. A body that has gone ignores every change and answers zero. Speeds are in units a
// second.
class Body : public TaskHandle {
public:
    using TaskHandle::TaskHandle;

    void remove() const { cancel(); }

    [[nodiscard]] Node* node() const;
    [[nodiscard]] std::string_view id() const;

    // Called after the step, once when two bodies begin to touch and once when they part, however many pieces
    // their shapes have. A contact with a body that has gone by then is not told.
    Listener onCollision(Owner& owner, std::function<void(const Collision&)> handler) const;

    // In kg·m/s, at a point in the parent's coordinates; at the centre of mass when none is given.
    void applyLinearImpulse(Vec2 impulse, std::optional<Vec2> at = {}) const;

    [[nodiscard]] Vec2 linearVelocity() const;
    void setLinearVelocity(Vec2 velocity) const;
    void setAngularVelocity(float degreesPerSecond) const;
    [[nodiscard]] float gravityScale() const;
    void setGravityScale(float scale) const;
    void setLinearDamping(float damping) const;
    [[nodiscard]] bool isAwake() const;
    void setAwake(bool awake) const;
    [[nodiscard]] bool isActive() const;
    void setActive(bool active) const;
    [[nodiscard]] bool isSensor() const;
    void setSensor(bool sensor) const;
    void setType(BodyType type) const;
    void setFixedRotation(bool fixed) const;
    void setBullet(bool bullet) const;

private:
    friend class Physics;
};

struct Collision {
    enum class Phase { Began, Ended };

    Phase phase;
    Body other;

    [[nodiscard]] bool began() const { return phase == Phase::Began; }
};

// A handle to a joint, which also ends with either of its bodies.
class Joint : public TaskHandle {
public:
    using TaskHandle::TaskHandle;

    void remove() const { cancel(); }
    // Where a touch joint pulls.
    void setTarget(Vec2 target) const;
};

}  // namespace kettle
