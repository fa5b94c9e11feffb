#pragma once

#include "world/kitchen/draggable.h"

namespace kettle {

// The bottle's teat, which can be carried to the bottle while it is active.
class BottleCap : public Draggable {
public:
    struct Params {
        Vec2 link;
        Callback onLinked;
    };

    BottleCap(World& world, Params params);

    void activate(bool active);

private:
    void onLetGo() override;
    void onLink() override;

    Params params_;
    bool active_ = false;
};

}  // namespace kettle
