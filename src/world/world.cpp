/*
 * Ties the shared state to the app's frame and engine; a reset leaves the customer count, the
 * button lock and the open card alone.
 */
#include "world/world.h"

#include "frame/frame.h"

namespace kettle {

World::World(Frame& itsFrame) : frame(itsFrame), engine(itsFrame.engine) {}

void World::resetRunState() {
    babies = {};
    babies_props = {};
    curr_attempts = {};
    curr_baby = {};
}

}  // namespace kettle
