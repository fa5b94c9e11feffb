/*
 * Adds a screen-sized rectangle to the parent and returns it without a touch handler, which is
 * left to the caller.
 */
#include "world/sensor.h"

#include "engine/display/group.h"
#include "engine/display/shapes.h"
#include "frame/frame.h"
#include "world/world.h"

namespace kettle {

Node& addSensor(const World& world, Group& parent) {
    const Screen& screen = world.frame.screen;
    auto& sensor = parent.add<Rect>({.size = screen.actualSize(), .at = screen.centre()});
    // Not drawn, yet still found by touches.
    sensor.isVisible = false;
    sensor.isHitTestable = true;
    return sensor;
}

}  // namespace kettle
