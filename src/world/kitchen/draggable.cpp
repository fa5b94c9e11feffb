/*
 * Moves a group with the finger inside a fixed area and sends it back to its resting place when it
 * is let go. Subclasses hook into the pick-up, each vertical move, the release and the arrival at
 * the link point.
 */
#include "world/kitchen/draggable.h"

#include "engine/display/image.h"
#include "world/damped_bounce.h"
#include "world/kitchen/parts.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr Box kDragArea{30, 20, 280, 440};
constexpr Duration kReturnTime = 200ms;
constexpr Duration kAttentionInterval = 3s;

}  // namespace

Draggable::Draggable(World& world, Link link, const std::vector<Effect>& effects)
    : Group(world.engine), world_(world), link_(link), effects_(world, *this, effects) {}

void Draggable::addShadow(std::string_view picture, Vec2 size, Vec2 at) {
    shadow_ = &addPicture(*this, picture, size, at);
    shadow_->toBack();
}

void Draggable::showShadow(bool shown) const {
    if (shadow_ != nullptr) shadow_->isVisible = shown;
}

void Draggable::land() {
    if (shadow_ == nullptr) return;
    showShadow(true);
    effects_.playSound(Effect::on_table);
}

void Draggable::startDragging() {
    if (!touches_) touches_ = onTouch(*this, [this](const Touch& event) { return touch(event); });
}

void Draggable::stopDragging() {
    touches_.cancel();
    finger_.reset();
    releaseFocus();
}

void Draggable::callAttention() {
    if (!attention_) attention_ = every(kAttentionInterval, [this] { dampedBounce(*this); });
}

bool Draggable::touch(const Touch& touch) {
    if (touch.began()) {
        pickUp(touch.position);
    } else if (!hasFocus()) {
        return stopsPassingFinger();
    } else if (touch.moved()) {
        carry(touch.position);
    } else {
        letGo();
    }
    return true;
}

void Draggable::pickUp(Vec2 finger) {
    takeFocus();
    finger_ = finger;
    showShadow(false);
    onPickedUp();
    // Set only once, so catching the item on its way back does not make that point its new resting
    // place.
    if (!rest_) rest_ = position();
}

void Draggable::onPickedUp() {
    cancelTweens();
    attention_.cancel();
    setScale(1);
}

// What would take it out of the area is held back, axis by axis, until it fits.
void Draggable::carry(Vec2 finger) {
    const Vec2 way = finger - *finger_;
    if (x + way.x >= kDragArea.xMin && x + way.x <= kDragArea.xMax) {
        // The finger's point advances only with an accepted move. At x = 275 a move of 10 would
        // give 285, beyond 280, so both stay put and later moves are measured from the old point.
        finger_->x = finger.x;
        x += way.x;
    }
    if (y + way.y >= kDragArea.yMin && y + way.y <= kDragArea.yMax) {
        // Stored before onLifting(), which may stop the dragging and empty finger_.
        finger_->y = finger.y;
        onLifting(way.y);
        y += way.y;
    }

    // The tolerance is doubled into a full width and height, so it applies to either side of the
    // link point.
    if (mayLink() && Box::around(link_.at, link_.tolerance * 2).contains(position())) {
        stopDragging();
        onLink();
    }
}

void Draggable::letGo() {
    // Without a finger there is nothing to release, so a repeated call starts no second return.
    if (!std::exchange(finger_, std::nullopt)) return;
    tween(*this, {.x = rest_->x, .y = rest_->y, .time = kReturnTime}).then([this] { land(); });
    releaseFocus();
    onLetGo();
}

}  // namespace kettle
