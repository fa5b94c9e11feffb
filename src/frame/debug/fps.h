#pragma once

#include <array>

#include "engine/display/group.h"
#include "engine/display/text.h"

namespace kettle {
struct Frame;
}

namespace kettle::debug {

// Shows the frame rate by the app's clock, and the lowest of the last thirty. A frame is a drawing, not a
// step: a slow machine runs several steps for each. The first frame counts from the app's start.
class PerformanceOutput : public Group {
public:
    // The app's one overlay, on the stage at first: made at the first call, and afresh only once it has
    // been removed.
    static PerformanceOutput& new_(Frame& frame);

    explicit PerformanceOutput(Engine& engine);

private:
    void paint(Painter& painter, const Affine& toContent, Color tint) const override;
    void update();

    Text& framerate_;
    Duration previous_ = 0ms;
    std::array<int, 30> rates_{};
    std::size_t frames_ = 0;
    mutable bool drawn_ = true;
};

}  // namespace kettle::debug
