#pragma once

#include <functional>

#include "world/kitchen/draggable.h"

namespace kettle {

// A bag of flavour powder. Once its strip is torn off it can be carried to the bottle, where it pours and
// leaves.
class FoilBag : public Draggable {
public:
    enum class Pour { Began, Ended };

    struct Params {
        int flavour = 1;
        Vec2 link;
        std::function<void(Pour phase, int case_)> onLinked;
    };

    FoilBag(World& world, Params params);

    void show(Vec2 at);
    void hide();

private:
    void blink();
    void tear();
    void onPickedUp() override { rest_.reset(); }
    void onLink() override;
    void report(Pour phase) const;

    Params params_;
    Node& strip_;
    Timer blinkStart_;
};

}  // namespace kettle
