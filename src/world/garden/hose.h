#pragma once

#include <optional>
#include <string_view>

#include "engine/display/group.h"
#include "world/sound_effects_player.h"

namespace kettle {

// The garden hose, which hangs from its nozzle. It sprays while it is held, but only strokes water the land.
class Hose : public Group {
public:
    // The body of a drop that waters.
    static constexpr std::string_view kWaterId = "water";

    struct Params {
        Vec2 at;
        Callback onWaterFlows;  // for every drop
    };

    Hose(World& world, Params params);

    // It takes no more touches.
    void hold() { touch_.cancel(); }
    // Slides below the screen, and deletes itself.
    void hide();
    void delete_() { remove(); }

protected:
    void finalize() override { drops_.remove(); }

private:
    void touch(const Touch& touch);
    void stroke(Vec2 to);
    // The last of `count` drops waters; a spray without a count has no end, and is only for show.
    void turnon(float speed, std::optional<int> count = {});
    void addDrop(Duration fadeTime, bool waters);

    World& world_;
    Callback onFlows_;
    Handle<Group> drops_;  // on the stage, above the scene
    Listener touch_;
    Vec2 lastpos_;
    SoundEffectsPlayer effects_;
};

}  // namespace kettle
