#include "engine/physics/physics.h"

#include <box2d/box2d.h>

#include "engine/display/node.h"
#include "engine/physics/body_task.h"
#include "engine/physics/contacts.h"
#include "engine/physics/units.h"

namespace kettle {
namespace {

using physics::BodyTask;
using physics::toMetres;

constexpr float kGravity = 9.8F;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// The spring between a finger and what it drags.
constexpr float kTouchHertz = 5;
constexpr float kTouchDampingRatio = 0.7F;
constexpr float kTouchMaxAcceleration = 1000;

// A shorter rod has no direction that Box2D could hold it in.
constexpr float kMinRodMetres = 2 * b2_linearSlop;

struct JointTask : Task {
    JointTask(b2World& itsWorld, const b2JointDef& definition)
        : Task(Kind::Joint), world(itsWorld), joint(world.CreateJoint(&definition)) {}

    void onEnd() override { world.DestroyJoint(joint); }

    b2World& world;
    b2Joint* joint;
};

Joint join(const b2JointDef& definition, std::initializer_list<BodyTask*> bodies) {
    const auto joint = (*bodies.begin())->node().start<JointTask>(*definition.bodyA->GetWorld(), definition);
    for (BodyTask* body : bodies) {
        body->joints.add(joint);
        body->placed().SetAwake(true);
    }
    return Joint(joint);
}

// Holds a point of one body on a point of the other, leaving both free to turn.
Joint pin(BodyTask& a, BodyTask& b, Vec2 onA, Vec2 onB) {
    b2RevoluteJointDef definition;
    definition.Initialize(&a.placed(), &b.placed(), toMetres(onA));
    definition.localAnchorB = b.placed().GetLocalPoint(toMetres(onB));
    return join(definition, {&a, &b});
}

// When Box2D takes a body back to where it struck a wall, it leaves that body's joints out, and whatever is
// pinned to it flies on for a frame. A sensor is in nobody's way and can simply be put back on its pin.
void returnSensorsToTheirPins(b2World& world) {
    const auto isLooseSensor = [](const b2Body& body) {
        return body.GetType() == b2_dynamicBody && body.IsAwake() && body.GetFixtureList()->IsSensor();
    };
    for (b2Joint* joint = world.GetJointList(); joint != nullptr; joint = joint->GetNext()) {
        if (joint->GetType() != e_revoluteJoint || !joint->IsEnabled()) continue;
        const bool movesB = isLooseSensor(*joint->GetBodyB());
        b2Body& rider = movesB ? *joint->GetBodyB() : *joint->GetBodyA();
        const b2Vec2 gap = joint->GetAnchorA() - joint->GetAnchorB();
        if (isLooseSensor(rider))
            rider.SetTransform(rider.GetPosition() + (movesB ? gap : -gap), rider.GetAngle());
    }
}

}  // namespace

void Joint::setTarget(Vec2 target) const {
    const auto* task = get<JointTask>();
    if (task == nullptr || task->joint->GetType() != e_mouseJoint) return;
    auto& joint = static_cast<b2MouseJoint&>(*task->joint);
    // The spring goes by the body's mass, which a body that was static when it was seized has only now.
    float stiffness = 0;
    float damping = 0;
    b2LinearStiffness(stiffness, damping, kTouchHertz, kTouchDampingRatio, joint.GetBodyA(),
                      joint.GetBodyB());
    joint.SetStiffness(stiffness);
    joint.SetDamping(damping);
    joint.SetMaxForce(kTouchMaxAcceleration * joint.GetBodyB()->GetMass());
    joint.SetTarget(toMetres(target));
}

struct Physics::State {
    State() {
        world.SetContactListener(&contacts);
        const b2BodyDef fixed;
        ground = world.CreateBody(&fixed);
    }

    physics::Contacts contacts;
    b2World world{{0, kGravity}};
    b2Body* ground = nullptr;  // the far end of every touch joint
    TaskList<BodyTask> bodies;
    bool started = false;
};

Physics::Physics(Engine& /*engine*/) : state_(std::make_unique<State>()) {}

Physics::~Physics() = default;

void Physics::start() {
    state_->started = true;
}

void Physics::stop() {
    state_->started = false;
    state_->bodies.endAll();
}

Body Physics::addBody(Node& node, const BodyParams& params) {
    bodyOf(node).remove();
    const auto body = node.start<BodyTask>(state_->world, node, params);
    state_->bodies.add(body);
    return Body(body);
}

Body Physics::bodyOf(const Node& node) const {
    for (const auto& body : state_->bodies.snapshot()) {
        if (&body->node() == &node) return Body(body);
    }
    return {};
}

Joint Physics::addTouchJoint(const Body& body, Vec2 point) {
    auto* task = body.get<BodyTask>();
    if (task == nullptr) return {};
    b2MouseJointDef definition;
    definition.bodyA = state_->ground;
    definition.bodyB = &task->placed();
    definition.target = toMetres(point);
    Joint joint = join(definition, {task});
    joint.setTarget(point);
    return joint;
}

Joint Physics::addPivotJoint(const Body& a, const Body& b, Vec2 pivot) {
    return addDistanceJoint(a, b, pivot, pivot, 0);
}

Joint Physics::addDistanceJoint(const Body& a, const Body& b, Vec2 onA, Vec2 onB, float length) {
    auto* first = a.get<BodyTask>();
    auto* second = b.get<BodyTask>();
    if (first == nullptr || second == nullptr || first == second) return {};
    const float metres = physics::bounded(length, 0, physics::kMaxCoordinate) / physics::kUnitsPerMetre;
    if (metres < kMinRodMetres) return pin(*first, *second, onA, onB);
    b2DistanceJointDef definition;
    definition.Initialize(&first->placed(), &second->placed(), toMetres(onA), toMetres(onB));
    definition.length = definition.minLength = definition.maxLength = metres;
    return join(definition, {first, second});
}

void Physics::step() {
    if (!state_->started) return;
    const auto bodies = state_->bodies.snapshot();
    for (const auto& body : bodies) body->followNode();
    state_->world.Step(1.0F / kStepsPerSecond, kVelocityIterations, kPositionIterations);
    returnSensorsToTheirPins(state_->world);
    for (const auto& body : bodies) body->moveNode();
    state_->contacts.deliver();
}

}  // namespace kettle
