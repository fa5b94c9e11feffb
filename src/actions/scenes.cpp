/*
 * Registers one factory per scene name with the scene manager, so that gotoScene can be called
 * with these names afterwards.
 */
#include "actions/scenes.h"

#include "actions/scene_fgarden.h"
#include "actions/scene_home.h"
#include "actions/scene_milk.h"
#include "actions/scene_pipes.h"
#include "actions/scene_playroom.h"
#include "actions/scene_smoothie.h"
#include "actions/scene_soup.h"
#include "actions/scene_vgarden.h"
#include "engine/engine.h"
#include "engine/scenes/scene_manager.h"
#include "world/scene_names.h"
#include "world/world.h"

namespace kettle {
namespace {

template <class Kind, class... Needs>
void define(World& world, std::string_view name, Needs&... needs) {
    // The factory keeps references and not copies, so the world and the needs must outlive it.
    // Kind's constructor has to take the world first and then the needs in this order.
    world.engine.scenes().define(name, [&] { return std::make_unique<Kind>(world, needs...); });
}

}  // namespace

void defineScenes(World& world, Services& services) {
    define<SceneHome>(world, scene::kHome, services);
    define<ScenePlayroom>(world, scene::kPlayroom, services);
    define<ScenePipes>(world, scene::kPipes);
    define<SceneFGarden>(world, scene::kFGarden);
    define<SceneVGarden>(world, scene::kVGarden);
    define<SceneMilk>(world, scene::kMilk);
    define<SceneSmoothie>(world, scene::kSmoothie);
    define<SceneSoup>(world, scene::kSoup);
}

}  // namespace kettle
