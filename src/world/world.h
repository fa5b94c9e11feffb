#pragma once

#include <array>
#include <optional>

#include "engine/core/owner.h"
#include "frame/lock.h"
#include "world/baby_props.h"

namespace kettle {

class Baby;

class Recipe;
struct Frame;

// What every game object and scene is handed: the app around it, and the state of this run of the game.
struct World {
    static constexpr std::size_t kPlaces = 3;

    explicit World(Frame& itsFrame);
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Forgets the trio and the baby being served.
    void resetRunState();

    Frame& frame;
    Engine& engine;

    // By place in the playroom.
    std::array<Handle<Baby>, kPlaces> babies;
    std::array<std::optional<BabyProps>, kPlaces> babies_props;
    std::array<int, kPlaces> curr_attempts{};  // how often the baby there has been chosen

    Handle<Baby> curr_baby;  // the one that the running chain of scenes serves
    int customer_cnt = 0;    // 1 once the playroom has been shown
    Lock any_button_used;    // held while a press is being animated, so that presses never overlap
    Handle<Recipe> recipe;   // the card that is open
};

}  // namespace kettle
