#pragma once

#include "engine/display/group.h"
#include "world/kitchen/ripples.h"

namespace kettle {

class Image;

// The soup plate, whose soup sinks spoonful by spoonful.
class Plate : public Group {
public:
    // The drawing position between the far and the near half of the soup's surface.
    static constexpr int kInSoup = 3;

    struct Params {
        int volume = 1;  // spoonfuls
    };

    Plate(Engine& engine, Params params);

    // Must come before a spoonful is taken.
    void pour(int case_);
    void makeWaterCircles();
    void reduceContent();
    [[nodiscard]] int getLevel() const { return level_; }
    void delete_() { remove(); }

private:
    int volume_;
    int level_;
    Handle<Image> farHalf_;
    Handle<Image> nearHalf_;
    Ripples farRipples_;
    Ripples nearRipples_;
};

}  // namespace kettle
