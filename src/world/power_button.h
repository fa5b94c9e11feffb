#pragma once

#include "engine/display/group.h"
#include "world/sound_effects_player.h"

namespace kettle {

// The red switch of the blender and the stove: blinks once armed, fires a single time.
class PowerButton : public Group {
public:
    struct Params {
        Callback onPress;  // it has been switched on
    };

    PowerButton(World& world, Params params);

    void activate();
    void turnOff();

private:
    void press();
    void stopBlinking();

    Params params_;
    Node& lit_;
    Node& unlit_;
    SoundEffectsPlayer effects_;
    Timer blink_;
    bool active_ = false;
    bool fired_ = false;
};

}  // namespace kettle
