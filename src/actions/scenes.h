#pragma once

namespace kettle {

struct World;

// Tells the scene manager how to make each of the game's scenes.
void defineScenes(World& world);

}  // namespace kettle
