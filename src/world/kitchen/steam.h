#pragma once

#include "engine/display/group.h"

namespace kettle {

// The puffs that rise from a pot: the higher the intensity, the bigger they are and the sooner the next one
// comes. Each puff calms it down again. The pot holds it as a member.
class Steam {
public:
    Steam(Group& pot, Vec2 source) : pot_(pot), source_(source) {}

    // From 1 to 11.
    void start(float intensity);
    // Ignored unless the result is at least 1 and below 10.
    void intensify(float change);

private:
    void addPuff();
    void scheduleNext();

    Group& pot_;
    Vec2 source_;
    float intensity_ = 0;
    Timer next_;
};

}  // namespace kettle
