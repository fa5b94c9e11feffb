#include "actions/scenes.h"

#include "actions/scene_home.h"
#include "actions/scene_playroom.h"
#include "engine/engine.h"
#include "engine/scenes/scene_manager.h"
#include "world/scene_names.h"
#include "world/world.h"

namespace kettle {
namespace {

template <class Kind>
void define(World& world, std::string_view name) {
    world.engine.scenes().define(name, [&world] { return std::make_unique<Kind>(world); });
}

}  // namespace

void defineScenes(World& world) {
    define<SceneHome>(world, scene::kHome);
    define<ScenePlayroom>(world, scene::kPlayroom);
}

}  // namespace kettle
