#pragma once

namespace kettle {

class Group;
class Node;
struct World;

// An invisible rectangle over the whole screen, which hears every touch that gets down to it.
Node& addSensor(const World& world, Group& parent);

}  // namespace kettle
