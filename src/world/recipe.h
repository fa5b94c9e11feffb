#pragma once

#include <vector>

#include "engine/display/group.h"
#include "world/food.h"

namespace kettle {

struct World;

// The full-screen card with the five steps to a wish. It starts hidden, and belongs on the stage, above the
// scene. While it is open it is the world's `recipe`, and the banner makes way for it.
class Recipe : public Group {
public:
    Recipe(World& world, Dish wish);

    void show();
    void hide();

    // Steps count from 1; one that the card does not have is ignored.
    void tickItem(int step) { mark(step, true); }
    void crossItem(int step) { mark(step, false); }

    [[nodiscard]] Dish wish() const { return wish_; }
    [[nodiscard]] int getFoodCase() const { return wish_.case_; }

private:
    struct Marks {
        Node& tick;
        Node& cross;
    };

    void mark(int step, bool right);
    void fadeTo(float target);

    World& world_;
    Dish wish_;
    std::vector<Marks> marks_;
};

}  // namespace kettle
