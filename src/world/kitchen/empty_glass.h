#pragma once

#include "world/kitchen/draggable.h"

namespace kettle {

class Image;

// The glass with a straw in which the smoothie is carried to the baby.
class EmptyGlass : public Draggable {
public:
    struct Params {
        Vec2 link;  // where the straw reaches the mouth
        Callback onLinked;
        Callback onReleased;  // it has been drunk
    };

    EmptyGlass(World& world, Params params);

    // Must come before the glass is offered.
    void fill(int case_);
    void hide();

private:
    [[nodiscard]] bool stopsPassingFinger() const override { return true; }
    void onLink() override;

    Params params_;
    Node* front_;
    Handle<Image> smoothie_;
};

}  // namespace kettle
