#pragma once

#include <array>

#include "engine/display/group.h"
#include "engine/display/text.h"

namespace kettle::debug {

// Shows the frame rate by the app's clock, and the lowest of the last thirty. A frame is a drawing, not a
// step: a slow machine runs several steps for each. The first frame counts from the app's start.
class PerformanceOutput : public Group {
public:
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
