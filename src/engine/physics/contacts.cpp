/*
 * Counts the touching fixtures of each pair of bodies during a step and queues an event when the
 * count leaves or returns to zero. Physics::step calls deliver afterwards, when handlers may
 * change the world.
 */
#include "engine/physics/contacts.h"

#include <box2d/b2_contact.h>

#include "engine/physics/body_task.h"

namespace kettle::physics {

void Contacts::BeginContact(b2Contact* contact) {
    Event event = eventOf(*contact, Collision::Phase::Began);
    const Pair pair = event.pair();
    // Three touching pieces count 1, 2, 3 and make one event.
    if (++touching_[pair] > 1) return;
    // Passing from one piece of a shape to the next within a step is no parting.
    const auto isParting = [&](const Event& queued) {
        return queued.phase == Collision::Phase::Ended && queued.pair() == pair;
    };
    if (std::erase_if(queue_, isParting) == 0) queue_.push_back(std::move(event));
}

void Contacts::EndContact(b2Contact* contact) {
    Event event = eventOf(*contact, Collision::Phase::Ended);
    if (--touching_[event.pair()] > 0) return;
    // Erased so that a later body at the same address starts from zero.
    touching_.erase(event.pair());
    queue_.push_back(std::move(event));
}

void Contacts::deliver() {
    // The queue is emptied first, since a handler that removes a body can cause new partings.
    // Those wait for the next delivery.
    for (const Event& event : std::exchange(queue_, {})) {
        if (!event.b->ended()) event.a->collided.emit({event.phase, Body(event.b)});
        if (!event.a->ended()) event.b->collided.emit({event.phase, Body(event.a)});
    }
}

Contacts::Event Contacts::eventOf(b2Contact& contact, Collision::Phase phase) {
    return {phase, BodyTask::of(*contact.GetFixtureA()->GetBody()).shared_from_this(),
            BodyTask::of(*contact.GetFixtureB()->GetBody()).shared_from_this()};
}

}  // namespace kettle::physics
