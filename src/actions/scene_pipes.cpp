/*
 * Runs a pipe puzzle with a layout drawn at random: opening the grid fills the glass, and the full
 * glass calls `celebrate`. There is no bar, so `bar()` must not be used here.
 */
#include "actions/scene_pipes.h"

#include "engine/core/random.h"
#include "engine/display/image.h"
#include "frame/frame.h"
#include "world/images.h"
#include "world/pipes/funnel_glass.h"
#include "world/pipes/pipe_grid.h"
#include "world/scene_names.h"
#include "world/world.h"

namespace kettle {

ScenePipes::ScenePipes(World& world) : MiniGameScene(world, scene::kMilk) {
    const Vec2 centre = world.frame.screen.centre();
    add<Image>({.file = imagePath("pipes/bg_pipes.png"), .size = Vec2{360, 704}, .at = centre});
    auto& glass = add<FunnelGlass>(world);
    glass.moveTo(centre + Vec2{35, 236.25F});
    glass_ = glass;
    grid_ = add<PipeGrid>(world, {.layout = kPipeLayouts.at(random().index(kPipeLayouts.size())),
                                  .onOpened = [this, &glass] { glass.fill([this] { celebrate(); }); }});
    grid_->moveTo(centre);
    glass.toFront();
    addControls({});
}

void ScenePipes::hide(Phase phase) {
    if (phase == Phase::Will) {
        grid_.remove();
        // The base class ends only the scene's own tasks. The glass's filling must be ended as
        // well, or its end could still call `celebrate` on a scene that is being left.
        glass_->endTasks();
    }
    MiniGameScene::hide(phase);
}

}  // namespace kettle
