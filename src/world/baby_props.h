#pragma once

#include "world/food.h"

namespace kettle {

enum class Sex : char { Boy = 'b', Girl = 'g' };

enum class Behavior { Normal, Happy, Sad, LittleSad, Eat, Drink, Spit };

// What makes one baby differ from another. Bodies, heads and pupils are numbered 1 to 4.
struct BabyProps {
    Sex sex = Sex::Boy;
    int body = 1;
    int head = 1;
    int pupils = 1;
    Behavior behavior = Behavior::Normal;
    Food desiredFood = Food::Bottle;
};

}  // namespace kettle
