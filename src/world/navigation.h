#pragma once

namespace kettle {

struct World;

// The home screen removes every other scene as it comes.
void goHome(World& world);
// The scene that is left is removed when it has faded out; the home screen alone stays.
void goToPlayroom(World& world);

}  // namespace kettle
