/*
 * Lets a handle read and change its node's Box2D body. The methods first look up the BodyTask
 * behind the handle, and do nothing or answer an empty value when it has gone. Those that touch
 * the Box2D body reach it through placed(), which moves it to where its node now stands, so even a
 * read may move and wake it. Box2D lets no body be moved, enabled or given another type during a
 * step, so such calls belong between steps, where collision handlers run too.
 */
#include "engine/physics/body.h"

#include <limits>

#include <box2d/box2d.h>

#include "engine/physics/body_task.h"
#include "engine/physics/units.h"
#include "engine/time/duration.h"

namespace kettle {
namespace {

using physics::BodyTask;
using physics::bounded;
using physics::kMaxFactor;

// The most that Box2D moves and turns a body in a step, in metres and radians a second.
constexpr float kMaxSpeed = b2_maxTranslation * kStepsPerSecond;
constexpr float kMaxSpin = b2_maxRotation * kStepsPerSecond;

// In the same direction, and no longer than that.
b2Vec2 shortened(Vec2 vector, float length) {
    constexpr float kHuge = std::numeric_limits<float>::max() / 2;
    // Bounded first, since dividing an infinite vector by its length would give NaN. With a length
    // of 2.5, the vector (3, 4) is 5 long and becomes (1.5, 2).
    const Vec2 finite{bounded(vector.x, kHuge), bounded(vector.y, kHuge)};
    const Vec2 result = finite.length() > length ? finite / finite.length() * length : finite;
    return {result.x, result.y};
}

}  // namespace

Node* Body::node() const {
    const auto* task = get<BodyTask>();
    return task != nullptr ? &task->node() : nullptr;
}

// The view points into the task's own string and must not be kept longer than the task.
std::string_view Body::id() const {
    const auto* task = get<BodyTask>();
    return task != nullptr ? task->id() : std::string_view();
}

Listener Body::onCollision(Owner& owner, std::function<void(const Collision&)> handler) const {
    auto* task = get<BodyTask>();
    return task != nullptr ? task->collided.connect(owner, std::move(handler)) : Listener();
}

// An impulse divided by the mass is the change of speed, so the limit grows with the mass. A
// static body has no mass in Box2D, and its impulse shrinks to nothing.
void Body::applyLinearImpulse(Vec2 impulse, std::optional<Vec2> at) const {
    auto* task = get<BodyTask>();
    if (task == nullptr) return;
    b2Body& body = task->placed();
    // Twice the top speed is enough to turn any body round.
    body.ApplyLinearImpulse(shortened(impulse, 2 * kMaxSpeed * body.GetMass()),
                            at ? physics::toMetres(*at) : body.GetWorldCenter(), /*wake=*/true);
    // Writing the velocity back sends it through the limit in setLinearVelocity. An impulse beside
    // the centre of mass also adds spin, which is bounded next.
    setLinearVelocity(linearVelocity());
    body.SetAngularVelocity(bounded(body.GetAngularVelocity(), kMaxSpin));
}

Vec2 Body::linearVelocity() const {
    auto* task = get<BodyTask>();
    return task != nullptr ? physics::toUnits(task->placed().GetLinearVelocity()) : Vec2{};
}

void Body::setLinearVelocity(Vec2 velocity) const {
    if (auto* task = get<BodyTask>())
        task->placed().SetLinearVelocity(shortened(velocity / physics::kUnitsPerMetre, kMaxSpeed));
}

void Body::setAngularVelocity(float degreesPerSecond) const {
    if (auto* task = get<BodyTask>())
        task->placed().SetAngularVelocity(bounded(degreesPerSecond * kRadiansPerDegree, kMaxSpin));
}

float Body::gravityScale() const {
    auto* task = get<BodyTask>();
    return task != nullptr ? task->placed().GetGravityScale() : 0;
}

void Body::setGravityScale(float scale) const {
    if (auto* task = get<BodyTask>()) task->placed().SetGravityScale(bounded(scale, kMaxFactor));
}

// Negative damping would speed the body up, so the range starts at zero.
void Body::setLinearDamping(float damping) const {
    if (auto* task = get<BodyTask>()) task->placed().SetLinearDamping(bounded(damping, 0, kMaxFactor));
}

bool Body::isAwake() const {
    auto* task = get<BodyTask>();
    return task != nullptr && task->placed().IsAwake();
}

void Body::setAwake(bool awake) const {
    if (auto* task = get<BodyTask>()) task->placed().SetAwake(awake);
}

bool Body::isActive() const {
    auto* task = get<BodyTask>();
    return task != nullptr && task->placed().IsEnabled();
}

// A call that changes nothing returns early and wakes nobody. When a static floor is switched off,
// whatever sleeps on it has to wake in order to fall.
void Body::setActive(bool active) const {
    auto* task = get<BodyTask>();
    if (task == nullptr || active == isActive()) return;
    task->placed().SetEnabled(active);
    task->placed().SetAwake(true);
    task->wakeNeighbours();
}

// The first fixture answers for the rest: addFixtures makes at least one and gives them the same
// flag, and setSensor changes them together.
bool Body::isSensor() const {
    auto* task = get<BodyTask>();
    return task != nullptr && task->placed().GetFixtureList()->IsSensor();
}

void Body::setSensor(bool sensor) const {
    auto* task = get<BodyTask>();
    if (task == nullptr || sensor == isSensor()) return;
    for (b2Fixture* fixture = task->placed().GetFixtureList(); fixture != nullptr;
         fixture = fixture->GetNext())
        fixture->SetSensor(sensor);
    task->wakeNeighbours();
}

// Dropping a touching contact queues a parting in Contacts. If the next step finds the pair
// touching again, BeginContact takes that parting back and neither body is told. wakeNeighbours
// comes after the change, so it acts only for a body that is now static.
void Body::setType(BodyType type) const {
    auto* task = get<BodyTask>();
    if (task == nullptr) return;
    b2Body& body = task->placed();
    body.SetType(type == BodyType::Static ? b2_staticBody : b2_dynamicBody);
    // Box2D has dropped the body's contacts. Placing it has them found again before the next step, so that
    // what it still touches is not told of a parting.
    body.SetTransform(body.GetPosition(), body.GetAngle());
    task->wakeNeighbours();
}

void Body::setFixedRotation(bool fixed) const {
    if (auto* task = get<BodyTask>()) task->placed().SetFixedRotation(fixed);
}

void Body::setBullet(bool bullet) const {
    if (auto* task = get<BodyTask>()) task->placed().SetBullet(bullet);
}

}  // namespace kettle
