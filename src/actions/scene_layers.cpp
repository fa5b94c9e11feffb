/*
 * Keeps the "ui" layer above any layer added later, by raising it again after each addition.
 */
#include "actions/scene_layers.h"

#include "frame/frame.h"
#include "world/world.h"

namespace kettle {

SceneLayers::SceneLayers(World& world)
    : Object(world.frame), world_(world), centre_(world.frame.screen.centre()), ui_(*add_layer("ui")) {}

Group& SceneLayers::addLowerLayer(std::string_view name) {
    Group& layer = *add_layer(name);
    ui_.toFront();
    return layer;
}

}  // namespace kettle
