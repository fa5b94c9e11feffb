#pragma once

#include "engine/display/group.h"

namespace kettle::debug {

// Lets the target of a touch follow the finger by the point where it was grabbed.
class Dragging {
public:
    // False for a touch that did not begin on the target.
    bool follow(const Touch& touch) {
        Node& node = *touch.target;
        const Vec2 finger = node.parent()->contentToLocal(touch.position);
        if (touch.began()) {
            node.takeFocus();
            grab_ = node.position() - finger;
        }
        if (!node.hasFocus()) return false;
        if (touch.moved()) node.moveTo(finger + grab_);
        if (touch.over()) node.releaseFocus();
        return true;
    }

private:
    Vec2 grab_;
};

}  // namespace kettle::debug
