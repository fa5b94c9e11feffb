#pragma once

#include <optional>

#include "engine/display/group.h"
#include "world/sound_effects_player.h"

namespace kettle {

// The celebration: stars thrown up from its origin, which fall and fade.
class StarParticles : public Group {
public:
    struct Params {
        int power = 1;                 // stars in a volley
        std::optional<int> frequency;  // volleys; without end when absent
        Duration delay = 1000ms;       // between volleys
    };

    StarParticles(World& world, Params params);

    void start();
    void delete_() { remove(); }

private:
    void performVolley();
    void createParticle();

    Params params_;
    SoundEffectsPlayer effects_;
    Timer volleys_;
};

}  // namespace kettle
