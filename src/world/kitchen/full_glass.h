#pragma once

#include "world/kitchen/draggable.h"

namespace kettle {

// The glass of water or milk that is carried to a vessel and poured into it.
class FullGlass : public Draggable {
public:
    enum class Content { Water, Milk };

    struct Params {
        Content content = Content::Water;
        Vec2 link;
        Callback onLinked;
    };

    FullGlass(World& world, Params params);

    void show();
    // Tips over at that point, and then calls `then`.
    void pourWater(Vec2 at, Callback then);
    // Rights itself and leaves.
    void hide();

private:
    void onLetGo() override { callAttention(); }
    void onLink() override;
    void showPouring(bool pouring);

    Params params_;
    Node& upright_;
    Node& tilted_;
};

}  // namespace kettle
