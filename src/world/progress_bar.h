#pragma once

#include "engine/display/group.h"

namespace kettle {

class Image;
struct World;

// The upright bar that fills level by level.
class ProgressBar : public Group {
public:
    struct Params {
        int levels = 1;
        Callback onFilled;
        Callback onIncrease;  // at the start of every `increase`, also of a full bar
    };

    ProgressBar(World& world, Params params);

    void increase(int n = 1, Duration time = 200ms);
    void decrease(Duration time = 200ms);
    [[nodiscard]] bool isFilled() const { return level_ == params_.levels; }

private:
    void showLevel(Duration time);

    World& world_;
    Params params_;
    Image* fill_;
    int level_ = 0;
};

}  // namespace kettle
