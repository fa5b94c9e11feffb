#pragma once

#include <optional>

#include "engine/display/group.h"
#include "engine/display/textures.h"
#include "world/sound_effects_player.h"

namespace kettle {

// The garden hose, which hangs down from its nozzle. Holding it sprays for show; each move sends a burst
// whose last drop has a body, and that is what waters the land.
class Hose : public Group {
public:
    struct Params {
        Callback onWaterFlows;  // for every drop
    };

    Hose(World& world, Params params);

    // It takes no more touches.
    void hold() { listener_.cancel(); }
    // It slides off the screen and goes.
    void hide();
    void delete_() { remove(); }

protected:
    void finalize() override { drops_.remove(); }

private:
    bool touch(const Touch& touch);
    void follow(Vec2 finger);
    void turnon(float speed, std::optional<int> count);
    void addDrop(Duration fade, bool waters);

    World& world_;
    Params params_;
    Handle<Group> drops_;     // above the scene
    PictureRef dropPicture_;  // kept loaded between sprays
    Vec2 lastpos_;
    Listener listener_;
    SoundEffectsPlayer effects_;
};

}  // namespace kettle
