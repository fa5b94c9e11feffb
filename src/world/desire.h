#pragma once

#include "engine/display/group.h"
#include "world/food.h"
#include "world/side.h"

namespace kettle {

// The speech bubble with a baby's wish. It draws the wished case itself, once.
class Desire : public Group {
public:
    struct Params {
        Food food = Food::Bottle;
        TouchHandler touch;  // hears every touch on the bubble, which is consumed whatever it answers
    };

    Desire(Engine& engine, Params params);

    // Centres the bubble where the group stands, and moves the group's origin to the bubble's tail.
    void setBubbleSpeech(Side side);
    [[nodiscard]] Dish getDesireCase() const { return wish_; }

private:
    Dish wish_;
    Node& bubble_;
    Node& icon_;
};

}  // namespace kettle
