#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <box2d/b2_world_callbacks.h>

#include "engine/physics/body.h"

namespace kettle::physics {

class BodyTask;

// Turns Box2D's contacts between fixtures into collisions between bodies, and keeps them until the step is
// over and the world may be changed again.
class Contacts : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    void deliver();

private:
    using Pair = std::pair<const BodyTask*, const BodyTask*>;

    struct Event {
        Collision::Phase phase;
        std::shared_ptr<BodyTask> a;
        std::shared_ptr<BodyTask> b;

        [[nodiscard]] Pair pair() const {
            return std::minmax<const BodyTask*>(a.get(), b.get(), std::less());
        }
    };

    static Event eventOf(b2Contact& contact, Collision::Phase phase);

    // How many fixtures of two bodies touch. Only looked up, never walked.
    std::map<Pair, int> touching_;
    std::vector<Event> queue_;
};

}  // namespace kettle::physics
