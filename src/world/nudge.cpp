/*
 * Plays a click and a bounce, and holds the input lock through a guard that lives in the bounce's
 * callback, so it still covers the action.
 */
#include "world/nudge.h"

#include "frame/frame.h"
#include "world/world.h"

namespace kettle {

void nudge(World& world, Node& node, Callback action) {
    if (world.any_button_used) return;
    world.frame.sounds.play_sound("button_sound");
    world.frame.ui_effects.bounce(
        node, {.name = kMainTween,
               .times = {100ms, 75ms, 75ms, 60ms, 60ms},
               .scales = {1.1F, 0.95F, 1.05F, 0.975F, 1},
               .callback = [action = std::move(action), guard = world.any_button_used.hold()] { action(); }});
}

}  // namespace kettle
