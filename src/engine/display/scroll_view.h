#pragma once

#include "engine/display/container.h"

namespace kettle {

// A window on a larger content, which follows the finger and glides on when it lifts. It consumes the touches
// that its content lets through, but takes the focus only once the finger has clearly moved, so taps still
// reach the content.
class ScrollView : public Container {
public:
    struct Params {
        Vec2 size;
        Vec2 scrollSize;
        Vec2 at;
        bool horizontal = true;
        bool vertical = true;
        bool bounces = true;  // may be pulled past its ends, and springs back
        Color background = kClear;
    };

    ScrollView(Engine& engine, const Params& params);

    // Its origin is the top-left corner of what can be scrolled.
    [[nodiscard]] Group& content() const { return content_; }

    void setScrollSize(Vec2 scrollSize);
    void setVerticalLock(bool locked) { vertical_ = !locked; }

    // How far it is scrolled from the top left.
    [[nodiscard]] Vec2 offset() const { return offset_; }
    [[nodiscard]] Vec2 maxOffset() const;
    // Cut to the ends. A touch stops the way there.
    void scrollTo(Vec2 target, Duration time = 0ms);

    // Treats a touch on some other node as one on itself.
    bool handleTouch(const Touch& touch);
    // Takes over a touch in progress: from here on it drags the content.
    void takeTouch(const Touch& touch);

private:
    void grab(Vec2 finger);
    void drag(Vec2 finger);
    void glide();
    void setOffset(Vec2 offset);
    [[nodiscard]] Vec2 withinEnds(Vec2 offset) const;
    [[nodiscard]] Vec2 alongFreeAxes(Vec2 move) const;

    Group& content_;
    Vec2 scrollSize_;
    bool horizontal_;
    bool vertical_;
    bool bounces_;
    Vec2 offset_;
    Vec2 velocity_;  // units a step
    Vec2 offsetAtLastStep_;
    std::optional<Vec2> finger_;  // its last position, while a touch that began here lasts
    Tween scrolling_;
};

}  // namespace kettle
