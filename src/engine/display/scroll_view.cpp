/*
 * Scrolls a group by moving it against an offset, which a finger, a tween or the glide of each
 * frame may change. Touches go through handleTouch, which takes the focus once the finger has
 * moved far enough; while it has the focus, glide only measures the speed, and afterwards it
 * spends that speed and pulls the content back from past an end. Every change of the offset passes
 * through setOffset, which keeps the group in step.
 */
#include "engine/display/scroll_view.h"

#include <algorithm>

#include "engine/display/shapes.h"

namespace kettle {
namespace {

constexpr float kDragThreshold = 10;
constexpr float kPullPastEnd = 0.4F;  // of the finger's way
constexpr float kRestingSpeed = 0.02F;
// Per step:
constexpr float kFriction = 0.96F;
constexpr float kFrictionPastEnd = 0.55F;
constexpr float kSpring = 0.2F;
constexpr float kSpeedSmoothing = 0.4F;

// One axis of one step of gliding; `excess` is how far it lies past an end.
float glideAxis(float& speed, float excess) {
    speed *= excess == 0 ? kFriction : kFrictionPastEnd;
    if (std::abs(speed) < kRestingSpeed) speed = 0;
    // Below the threshold the whole excess goes at once, so that the content comes to rest at the
    // end. A still content 10 units past it moves back by 2.
    return speed - (std::abs(excess) < kRestingSpeed ? excess : excess * kSpring);
}

}  // namespace

ScrollView::ScrollView(Engine& engine, const Params& params)
    : Container(engine, params.size),
      content_(add<Group>()),
      scrollSize_(params.scrollSize),
      horizontal_(params.horizontal),
      vertical_(params.vertical),
      bounces_(params.bounces) {
    moveTo(params.at);
    add<Rect>({.size = params.size, .fill = params.background}).toBack();
    setOffset({});
    onTouch(*this, [this](const Touch& touch) { return handleTouch(touch); });
    onFrame([this] { glide(); });
}

void ScrollView::setScrollSize(Vec2 scrollSize) {
    scrollSize_ = scrollSize;
    setOffset(withinEnds(offset_));
}

Vec2 ScrollView::maxOffset() const {
    // Content smaller than the view gives 0, since std::clamp needs an upper bound that is not
    // below the lower one.
    return {std::max(scrollSize_.x - width(), 0.0F), std::max(scrollSize_.y - height(), 0.0F)};
}

void ScrollView::scrollTo(Vec2 target, Duration time) {
    scrolling_.cancel();
    // Otherwise the old glide would resume once the tween is done.
    velocity_ = {};
    const Vec2 from = offset_;
    const Vec2 to = withinEnds(target);
    if (time <= 0ms) {
        setOffset(to);
        return;
    }
    scrolling_ = tween(*this, {.time = time, .easing = easing::outQuad});
    scrolling_.onUpdate([this, from, to](float progress) { setOffset(from + (to - from) * progress); });
}

bool ScrollView::handleTouch(const Touch& touch) {
    if (touch.began()) {
        finger_ = touch.position;
        velocity_ = {};
    } else if (!finger_) {
        return false;
    } else if (touch.over()) {
        finger_.reset();
        releaseFocus();
    } else if (hasFocus()) {
        drag(touch.position);
    } else if (alongFreeAxes(touch.position - touch.start).length() > kDragThreshold) {
        // The last position is still where the touch began, so this drag makes up for the way to
        // the threshold.
        grab(*finger_);
        drag(touch.position);
    }
    return true;
}

void ScrollView::takeTouch(const Touch& touch) {
    velocity_ = {};
    // This also sets finger_, without which handleTouch would refuse the moves of a touch that
    // began elsewhere.
    grab(touch.position);
}

void ScrollView::grab(Vec2 finger) {
    scrolling_.cancel();
    finger_ = finger;
    takeFocus();
}

void ScrollView::drag(Vec2 finger) {
    // Old position minus new, because a finger moving left raises the offset.
    const Vec2 move = alongFreeAxes(contentToLocal(finger_.value_or(finger)) - contentToLocal(finger));
    finger_ = finger;
    const Vec2 wanted = offset_ + move;
    const Vec2 allowed = withinEnds(wanted);
    const auto resisted = [](float step, bool pastEnd) { return pastEnd ? step * kPullPastEnd : step; };
    setOffset(bounces_ ? offset_ + Vec2{resisted(move.x, allowed.x != wanted.x),
                                        resisted(move.y, allowed.y != wanted.y)}
                       : allowed);
}

void ScrollView::glide() {
    if (hasFocus()) {
        // Goes 0.4 of the way to the latest step, which evens out jerks: from rest, a steady 10
        // units a step gives 4, then 6.4, then 7.84. What it holds when the finger lifts is the
        // speed of the glide.
        velocity_ = velocity_ + (offset_ - offsetAtLastStep_ - velocity_) * kSpeedSmoothing;
    } else if (!scrolling_) {
        const Vec2 excess = offset_ - withinEnds(offset_);
        const Vec2 next = offset_ + Vec2{glideAxis(velocity_.x, excess.x), glideAxis(velocity_.y, excess.y)};
        setOffset(bounces_ ? next : withinEnds(next));
    }
    // Kept up during a tween too, so that a finger taking over doesn't count the tween's way as
    // its own speed.
    offsetAtLastStep_ = offset_;
}

void ScrollView::setOffset(Vec2 offset) {
    offset_ = offset;
    content_.moveTo(localBounds().pointAt(anchor::kTopLeft) - offset);
}

Vec2 ScrollView::withinEnds(Vec2 offset) const {
    const Vec2 most = maxOffset();
    return {std::clamp(offset.x, 0.0F, most.x), std::clamp(offset.y, 0.0F, most.y)};
}

Vec2 ScrollView::alongFreeAxes(Vec2 move) const {
    return {horizontal_ ? move.x : 0, vertical_ ? move.y : 0};
}

}  // namespace kettle
