#pragma once

#include <optional>

#include "engine/display/group.h"
#include "world/sound_effects_player.h"

namespace kettle {

// A round corner button. A press bounces it under the input lock, and acts when the bounce is over.
class Button : public Group {
public:
    enum class Id { Home, Playroom, Close, Next };

    struct Params {
        Id id = Id::Next;
        Callback listener;  // replaces what the id does by default
        Vec2 at;
    };

    // From the screen's edges to the centre of a button in a corner.
    static constexpr float kInset = 30.5F;

    Button(World& world, Params params);

    // Pulses for attention from `delay` on, until it is removed.
    void bounce(Duration delay = 1500ms);

private:
    bool touch(const Touch& touch);
    void press();
    void act();

    World& world_;
    Params params_;
    Node& normal_;
    SoundEffectsPlayer effects_;
    std::optional<int> finger_;  // the touch that came down on it: only the end of that one presses
    Listener watch_;             // for the finger to be taken away, as when a scene begins to change
};

// Where that button stands: "close" at the top right, "next" at the bottom right, the others at the bottom
// left.
Vec2 cornerOf(const World& world, Button::Id id);

}  // namespace kettle
