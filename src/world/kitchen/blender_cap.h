#pragma once

#include <functional>

#include "engine/display/group.h"
#include "world/sound_effects_player.h"

namespace kettle {

// The blender's lid, with its hinge at its origin. It stands open, and nods once it can be closed by a touch.
class BlenderCap : public Group {
public:
    enum class Closing { Began, Ended };

    struct Params {
        std::function<void(Closing phase)> onClose;
    };

    BlenderCap(World& world, Params params);

    // Makes it touchable a second from now, and not before.
    void activate();

private:
    void arm();
    void disarm();
    void hint(Duration delay);
    void close();

    Params params_;
    SoundEffectsPlayer effects_;
    Timer pending_;
    Listener touches_;
    bool closed_ = false;
};

}  // namespace kettle
