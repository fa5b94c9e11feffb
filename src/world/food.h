#pragma once

#include <string>
#include <string_view>

namespace kettle {

enum class Food { Bottle = 1, Smoothie, Soup };

inline constexpr int kFoods = 3;
// Every food and every ingredient comes in cases, numbered from 1.
inline constexpr int kCases = 6;

// One case of one food: what a baby wishes for, or what it is given.
struct Dish {
    Food food = Food::Bottle;
    int case_ = 1;

    friend bool operator==(const Dish&, const Dish&) = default;
};

// "bottle", "smoothie" or "soup".
std::string_view nameOf(Food food);
// The path of the picture that stands for a wish.
std::string iconOf(Dish wish);

}  // namespace kettle
