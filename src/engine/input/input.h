#pragma once

#include <variant>
#include <vector>

#include "engine/core/signal.h"
#include "engine/input/events.h"

namespace kettle {

class Display;

// Queues what the finger and the keys do, and hands it out at the start of a step.
class Input {
public:
    explicit Input(Display& display) : display_(display) {}

    // Moves that follow each other merge into one.
    void touch(Touch::Phase phase, Vec2 position);
    void key(Key key);
    void step();

    // The node that gets the rest of this touch alone, if any. The focus ends with the touch.
    [[nodiscard]] Node* focus() const { return focus_.get(); }
    void setFocus(Node& node);
    void releaseFocus() { focus_ = {}; }

    // Tells the listeners of a touch in progress that it is cancelled, at once.
    void cancelTouch();
    // While blocked, the stage hears no touch. One that was in progress meanwhile stays unheard to its end.
    void setBlocked(bool blocked);

    Signal<bool(const Touch&)> touched;
    Signal<bool(const Touch&)> tapped;
    Signal<bool(const Key&), Order::NewestFirst> keyed;

private:
    void deliver(Touch touch);
    void deliver(const Key& key) { keyed.emit(key); }
    void deliverTap(const Touch& touch);
    [[nodiscard]] std::vector<Node*> nodesAt(Vec2 position) const;

    Display& display_;
    std::vector<std::variant<Touch, Key>> queue_;
    std::optional<Touch> finger_;  // the last event of the touch in progress
    int touches_ = 0;              // begun so far
    Handle<Node> focus_;
    bool blocked_ = false;
    bool mayBeTap_ = false;
};

}  // namespace kettle
