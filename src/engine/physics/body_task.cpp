/*
 * Keeps a node and its Box2D body in the same place. Before a step, followNode carries a change of
 * the node over to the body; after it, moveNode carries the body's movement back. Both compare
 * with the pose of the last agreement, so whichever side has moved since then leads. Ending the
 * task destroys the body.
 */
#include "engine/physics/body_task.h"

#include <box2d/box2d.h>

#include "engine/display/node.h"
#include "engine/physics/fixtures.h"
#include "engine/physics/units.h"

namespace kettle::physics {
namespace {

constexpr float kMaxDegrees = 1e6F;

struct Waker : b2QueryCallback {
    bool ReportFixture(b2Fixture* fixture) override {
        fixture->GetBody()->SetAwake(true);
        return true;
    }
};

}  // namespace

// The body is placed before its fixtures are added, and wakeNeighbours comes last because it
// searches around those fixtures.
BodyTask::BodyTask(b2World& world, Node& node, const BodyParams& params)
    : Task(Kind::Body), node_(node), id_(params.id), centre_(node.localBounds().centre()) {
    b2BodyDef definition;
    definition.type = params.type == BodyType::Static ? b2_staticBody : b2_dynamicBody;
    definition.gravityScale = bounded(params.gravityScale, kMaxFactor);
    definition.fixedRotation = params.isFixedRotation;
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body_ = world.CreateBody(&definition);
    place(nodePose());
    addFixtures(*body_, node, params);
    wakeNeighbours();
}

// Only for bodies made by a BodyTask. The ground body in Physics carries no such pointer, but has
// no fixtures and so never reaches Contacts.
BodyTask& BodyTask::of(b2Body& body) {
    return *reinterpret_cast<BodyTask*>(body.GetUserData().pointer);  // NOLINT(performance-no-int-to-ptr)
}

b2Body& BodyTask::placed() {
    followNode();
    return *body_;
}

// Neighbours are woken at the old place, where they may lose their support, and again at the new
// one, where the body may now press on them.
void BodyTask::followNode() {
    const Pose pose = nodePose();
    if (pose == pose_) return;
    wakeNeighbours();
    place(pose);
    wakeNeighbours();
    body_->SetAwake(true);
}

void BodyTask::moveNode() {
    if (body_->GetPosition() == origin_ && body_->GetAngle() == angle_) return;
    // A rotation that Box2D has not changed keeps its exact value.
    if (body_->GetAngle() != angle_) pose_.rotation = body_->GetAngle() / kRadiansPerDegree;
    origin_ = body_->GetPosition();
    // Updated only after the comparison above, which needs the old angle to see whether Box2D has
    // turned the body.
    angle_ = body_->GetAngle();
    pose_.position = toUnits(origin_ - body_->GetWorldVector(toMetres(pose_.arm)));
    node_.moveTo(pose_.position);
    node_.rotation = pose_.rotation;
}

void BodyTask::wakeNeighbours() {
    if (body_->GetType() != b2_staticBody) return;
    Waker waker;
    for (const b2Fixture* fixture = body_->GetFixtureList(); fixture != nullptr;
         fixture = fixture->GetNext()) {
        b2AABB box{};
        fixture->GetShape()->ComputeAABB(&box, body_->GetTransform(), 0);
        body_->GetWorld()->QueryAABB(&waker, box);
    }
}

// Joints end before the body, because DestroyBody would destroy them itself and leave each
// JointTask with a dead pointer.
void BodyTask::onEnd() {
    collided.disconnectAll();
    joints.endAll();
    body_->GetWorld()->DestroyBody(body_);
    body_ = nullptr;
}

BodyTask::Pose BodyTask::nodePose() const {
    return {node_.position(), node_.rotation, centre_ - node_.pivot()};
}

// Leaving the scale to metres aside, a node at (100, 50) turned by 90 degrees with an arm of (10,
// 0) puts the origin at (100, 60); moveNode subtracts the turned arm to get back. pose_ keeps the
// rotation as given, even where the body's angle is bounded.
void BodyTask::place(const Pose& pose) {
    pose_ = pose;
    angle_ = bounded(pose.rotation, kMaxDegrees) * kRadiansPerDegree;
    origin_ = toMetres(pose.position) + b2Mul(b2Rot(angle_), toMetres(pose.arm));
    body_->SetTransform(origin_, angle_);
}

}  // namespace kettle::physics
