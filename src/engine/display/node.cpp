/*
 * Places nodes in their parents' coordinates, removes them, and passes touches and painting
 * through them. Bounds on screen, hit testing and painting all build on `toParent`, so a node is
 * touched where it is drawn. Removal goes through `remove`, whose steps depend on their order.
 */
#include "engine/display/node.h"

#include <algorithm>

#include "engine/core/keeper.h"
#include "engine/display/group.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/time/tween_task.h"

namespace kettle {

void Node::moveTo(Vec2 position) {
    x = position.x;
    y = position.y;
}

Box Node::contentBounds() const {
    const Affine map = toContent();
    // An empty group has no box, so it answers with one of no size at its origin.
    return boundsUnder(map).value_or(Box::at(map.origin, {}));
}

Affine Node::toParent() const {
    Affine map = Affine::of(position(), rotation, {xScale, yScale});
    // Shifts the node so that its pivot lands on (x, y). A leaf of 100 by 60 anchored at its
    // top-left corner has its pivot at (-50, -30); placed at (10, 20), unscaled and unturned, it
    // gets its origin at (60, 50).
    map.origin = map(-pivot());
    return map;
}

Affine Node::toContent() const {
    return parent_ != nullptr ? parent_->toContent() * toParent() : toParent();
}

int Node::place() const {
    return parent_ != nullptr ? parent_->placeOf(*this) : 0;
}

void Node::toFront() {
    if (parent_ != nullptr) parent_->insert(*this);
}

void Node::toBack() {
    if (parent_ != nullptr) parent_->insert(*this, 1);
}

void Node::remove() {
    // Set before `finalize` runs, so that a second `remove` or a `Group::insert` from within it
    // does nothing.
    if (std::exchange(removing_, true)) return;
    guarded(engine(), [this] { finalize(); });
    die();
    touched_.disconnectAll();
    tapped_.disconnectAll();
    removeChildren();
    // Comes last, so that `finalize` still finds the node in its parent. A node without a parent
    // is left for `Group::put` to bury.
    if (parent_ != nullptr) engine().keeper().bury(parent_->detach(*this));
}

void Node::cancelTweens(std::optional<std::string_view> tag) {
    for (const auto& tween : tweens(tag)) tween->cancel();
}

std::vector<std::shared_ptr<TweenTask>> Node::tweens(std::optional<std::string_view> tag) {
    std::vector<std::shared_ptr<TweenTask>> result;
    for (const auto& task : tasks(Task::Kind::Tween, tag)) {
        auto tween = std::static_pointer_cast<TweenTask>(task);
        if (&tween->target() == this) result.push_back(std::move(tween));
    }
    return result;
}

void Node::takeFocus() {
    engine().input().setFocus(*this);
}

void Node::releaseFocus() {
    if (hasFocus()) engine().input().releaseFocus();
}

bool Node::hasFocus() const {
    return engine().input().focus() == this;
}

bool Node::dispatchTouch(Touch touch) {
    touch.target = this;
    return alive() && touched_.emit(touch);
}

bool Node::dispatchTap(Touch touch) {
    touch.target = this;
    return alive() && tapped_.emit(touch);
}

void Node::simulateTap() {
    // A finger that is dragging something meanwhile must still be heard when it lifts.
    Node* dragged = engine().input().focus();
    const Vec2 centre = contentBounds().centre();
    // A listener may take the focus when the touch begins, which is why it is released and handed
    // back afterwards.
    dispatchTouch({Touch::Phase::Began, centre, centre});
    dispatchTouch({Touch::Phase::Ended, centre, centre});
    releaseFocus();
    if (dragged != nullptr && dragged != this) dragged->takeFocus();
}

void Node::collectHits(Vec2 point, std::vector<Node*>& hits) {
    if (!isHitTestable && (!isVisible || alpha <= 0)) return;
    // At a scale of 0 the map has no inverse: the point cannot be taken into the node's
    // coordinates, and the node has no area to touch.
    if (const Affine map = toParent(); map.invertible()) hit(map.inverse()(point), hits);
}

void Node::hit(Vec2 local, std::vector<Node*>& hits) {
    if (localBounds().contains(local)) hits.push_back(this);
}

void Node::paintTree(Painter& painter, const Affine& parentToContent, Color inherited) const {
    // Written this way round, the test also skips an alpha that is not a number.
    if (!isVisible || !(alpha > 0)) return;
    if (const Affine map = parentToContent * toParent(); map.invertible())
        paint(painter, map, inherited * fade());
}

Color Node::fade() const {
    return {1, 1, 1, std::min(alpha, 1.0F)};
}

}  // namespace kettle
