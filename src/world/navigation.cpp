/*
 * Fades to the home screen or the playroom; goToPlayroom() asks for the previous scene after
 * gotoScene(), when that means the one being left.
 */
#include "world/navigation.h"

#include "engine/engine.h"
#include "engine/scenes/scene_manager.h"
#include "world/scene_names.h"
#include "world/world.h"

namespace kettle {

void goHome(World& world) {
    world.engine.scenes().gotoScene(scene::kHome, kSceneFade);
}

void goToPlayroom(World& world) {
    SceneManager& scenes = world.engine.scenes();
    scenes.gotoScene(scene::kPlayroom, kSceneFade);
    if (scenes.previous() != scene::kHome) scenes.removePreviousWhenHidden();
}

}  // namespace kettle
