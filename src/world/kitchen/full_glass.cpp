/*
 * Shows one glass through two pictures, upright while it is carried and leaning while it pours. It
 * can be dragged as soon as it is built. Linking only notifies the owner; it is `pourWater` that
 * stops the dragging, tips the glass and shows the stream, and `hide` that undoes the tilt before
 * sliding it out.
 */
#include "world/kitchen/full_glass.h"

#include "engine/display/image.h"
#include "world/kitchen/parts.h"

namespace kettle {
namespace {

constexpr Vec2 kTolerance{60, 20};
// The glass turns by -60 and the leaning picture by +60 inside it, so on screen the two cancel
// out.
constexpr float kTilt = -60;

std::string pictureOf(std::string prefix, FullGlass::Content content) {
    return prefix.append(content == FullGlass::Content::Water ? "water" : "milk");
}

}  // namespace

FullGlass::FullGlass(World& world, Params params)
    : Draggable(world, {params.link, kTolerance}, {Effect::on_table}),
      params_(std::move(params)),
      upright_(addPicture(*this, pictureOf("glass_", params_.content), {57, 76})),
      tilted_(addPicture(*this, pictureOf("glass_leaned_", params_.content), {98, 205}, {-57, 22})) {
    addShadow("glass_shadow", {63, 15}, {10, 34});
    // The picture is drawn as it appears on screen, with the stream falling straight down.
    tilted_.rotation = -kTilt;
    showPouring(false);
    startDragging();
    callAttention();
}

void FullGlass::show() {
    slideIn(world_, *this, x, 600ms);
}

void FullGlass::onLink() {
    if (params_.onLinked) params_.onLinked();
}

void FullGlass::pourWater(Vec2 at, Callback then) {
    stopDragging();
    tween(*this, {.x = at.x, .y = at.y, .rotation = kTilt, .time = 200ms})
        .then([this, then = std::move(then)] {
            // The pictures change only once the tilt is complete, as the leaning one would be
            // askew at any other angle.
            showPouring(true);
            if (then) then();
        });
}

void FullGlass::hide() {
    showPouring(false);
    rotation = 0;
    slideAway(*this, 400ms);
}

void FullGlass::showPouring(bool pouring) {
    upright_.isVisible = !pouring;
    tilted_.isVisible = pouring;
}

}  // namespace kettle
