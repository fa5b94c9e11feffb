#pragma once

#include <string>
#include <string_view>

#include "engine/physics/body.h"
#include "engine/time/tween.h"

// What the kitchen's objects are put together from, and how they come and go.
namespace kettle {

class Group;
class Image;
struct World;

// The fill that stands for plain water or milk, after the six cases.
inline constexpr int kPlainFill = 7;
// The collision group of the vessels, and of the pieces that jostle in them.
inline constexpr int kVesselGroup = 1;

// Bodies that tell each other apart.
namespace body_id {
inline constexpr std::string_view kPiece = "piece";
inline constexpr std::string_view kDrop = "drop";
inline constexpr std::string_view kGutter = "gutter";
}  // namespace body_id

// A picture from the kitchen's folder: addPicture(*this, "dish", {175, 82}).
Image& addPicture(Group& parent, std::string_view name, Vec2 size, Vec2 at = {});

struct Liquid {
    std::string_view fill;  // the series of pictures
    int case_ = kPlainFill;
    Vec2 size;
    Vec2 at;
    Vec2 anchor = anchor::kCentre;
    std::string_view mask;  // in the kitchen's folder
    Vec2 maskOffset;
    float alpha = 1;
};
// A fill that shows only inside its vessel.
Image& addLiquid(Group& vessel, const Liquid& liquid);

// An invisible rectangle with a static body of the vessels' group; `body` gives its other properties.
Body addBarrier(Group& vessel, Vec2 size, Vec2 at, BodyParams body);
// Takes the barrier's rectangle away too. One that has gone is left alone.
void removeBarrier(const Body& barrier);

// Moves a node into the vessel's drawing without moving it on screen.
void takeIn(Group& vessel, Node& node, int place);

// Shows it, coming from the screen's right edge.
Tween slideIn(const World& world, Node& node, float toX, Duration time);
// Sends it off the screen, to the right unless `leftwards`, and removes it, also when that is cut short.
void slideAway(Node& node, Duration time, bool leftwards = false);

}  // namespace kettle
