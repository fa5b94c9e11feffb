#pragma once

namespace kettle {

class Services;
struct World;

// Tells the scene manager how to make each of the game's scenes.
void defineScenes(World& world, Services& services);

}  // namespace kettle
