/*
 * Queues touches and keys and delivers them in order when step() runs. A touch goes to the focused
 * node alone, or else to the nodes under it until one accepts it, and to the touched signal if
 * none does. finger_ carries the touch in progress from event to event, and cancelTouch() delivers
 * at once, past the queue.
 */
#include "engine/input/input.h"

#include "engine/display/display.h"
#include "engine/display/group.h"

namespace kettle {
namespace {

constexpr float kTapReach = 10;

}  // namespace

void Input::touch(Touch::Phase phase, Vec2 position) {
    const Touch touch{.phase = phase, .position = position};
    // Also null when the last entry is a key, so moves on either side of a key stay apart.
    Touch* last = queue_.empty() ? nullptr : std::get_if<Touch>(&queue_.back());
    if (last != nullptr && last->moved() && touch.moved()) {
        *last = touch;
    } else {
        queue_.emplace_back(touch);
    }
}

void Input::key(Key key) {
    queue_.emplace_back(std::move(key));
}

void Input::step() {
    // The queue is emptied first, so events that handlers add meanwhile wait for the next step and
    // do not disturb this loop.
    for (const auto& event : std::exchange(queue_, {})) {
        std::visit([this](const auto& what) { deliver(what); }, event);
    }
}

void Input::setFocus(Node& node) {
    focus_ = node;
}

void Input::cancelTouch() {
    if (finger_) deliver({.phase = Touch::Phase::Cancelled, .position = finger_->position});
}

void Input::setBlocked(bool blocked) {
    blocked_ = blocked;
    if (!blocked) return;
    // With no finger_, the later events of this touch are dropped in deliver(), even after
    // unblocking.
    finger_.reset();
    releaseFocus();
}

void Input::deliver(Touch touch) {
    if (touch.began()) {
        // A touch still in progress is cancelled under its old id, as the count rises only
        // afterwards.
        cancelTouch();
        releaseFocus();
        ++touches_;
    }
    touch.id = touches_;
    if (blocked_ || (!touch.began() && !finger_)) return;

    touch.start = touch.began() ? touch.position : finger_->start;
    // Once lost, the chance of a tap returns only with a new touch: a finger that goes from 0 to
    // 12 and back to 3 has passed the reach of 10 and does not tap.
    mayBeTap_ = (mayBeTap_ || touch.began()) && (touch.position - touch.start).length() <= kTapReach;
    // Updated before the handlers run, since they may call cancelTouch() or setBlocked().
    finger_ = touch.over() ? std::nullopt : std::optional(touch);

    if (Node* node = focus()) {
        node->dispatchTouch(touch);
    } else if (!std::ranges::any_of(nodesAt(touch.position),
                                    [&](Node* hit) { return hit->dispatchTouch(touch); })) {
        touched.emit(touch);
    }

    if (!finger_) releaseFocus();
    // Asks blocked_ again, because a handler may have blocked the stage just now.
    if (touch.ended() && mayBeTap_ && !blocked_) deliverTap(touch);
}

void Input::deliverTap(const Touch& touch) {
    if (!std::ranges::any_of(nodesAt(touch.position), [&](Node* hit) { return hit->dispatchTap(touch); })) {
        tapped.emit(touch);
    }
}

// Front to back, each followed by those of its ancestors that have not come yet.
std::vector<Node*> Input::nodesAt(Vec2 position) const {
    std::vector<Node*> leaves;
    display_.root().collectHits(position, leaves);
    std::vector<Node*> path;
    for (Node* leaf : leaves) {
        // Stops at the first ancestor already listed, as those above it are listed too. Leaves A
        // and B that share the parent P give A, P, B.
        for (Node* node = leaf; node != nullptr && std::ranges::find(path, node) == path.end();
             node = node->parent()) {
            path.push_back(node);
        }
    }
    return path;
}

}  // namespace kettle
