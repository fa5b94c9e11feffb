#pragma once

#include <optional>
#include <stop_token>
#include <string_view>

#include "engine/core/geometry.h"
#include "engine/display/graphics.h"

namespace kettle {

class MemoryBudget;

// How a picture from outside is wanted.
struct DecodedFor {
    int longestSide = 0;  // in pixels; 0 for no bound
    bool shrink = true;   // to that side; a look that only asks whether it decodes need not
    Vec2 blur = {};       // the Gaussian blur's size across and down, in pixels of the file
};

struct Decoded {
    Bitmap bitmap;
    float scale = 1;  // of its pixels to those of its file, along the longest side
};

// Every picture that comes from outside is decoded here, so that what they hold together keeps to the
// budget: its header tells what the decoding, the shrink and the blur will hold at their most, that is
// borrowed for as long as they run, and given back before this returns. Nothing when the content is no
// picture that the screen takes, or once `stop` is asked for, whether it was waiting for the memory or
// decoding; an exception (out of memory, say) gives the memory back all the same.
[[nodiscard]] std::optional<Decoded> decodeWithinBudget(MemoryBudget& memory, Graphics& graphics,
                                                        std::string_view content, const DecodedFor& wanted,
                                                        const std::stop_token& stop);

}  // namespace kettle
