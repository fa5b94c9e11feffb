#pragma once

namespace kettle {

struct Frame;

// Limits the visible area to the design area: clamps the screen origin to it, and covers what lies outside
// with black bars on top of the stage.
void addLetterbox(const Frame& frame);

}  // namespace kettle
