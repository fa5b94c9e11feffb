#pragma once

#include <functional>

#include "engine/display/group.h"
#include "world/sound_effects_player.h"

namespace kettle {

class Soil;
class Vegetable;
class Worm;

// What was up in the bed that has been tapped: one of the two.
struct SoilTap {
    Soil& target;
    Vegetable* vegetable = nullptr;
    Worm* worm = nullptr;
};

// One garden bed. It grows a vegetable, and later raises that or its worm out of the earth for a moment.
class Soil : public Group {
public:
    enum class Kind { Vegetable, Worm };

    struct Params {
        std::function<void(const SoilTap&)> onTap;
    };

    struct Show {
        Kind kind;
        Duration delay;
        Duration time;  // of the rise, and of the sinking
        Duration hold;
        Callback done;  // not for a vegetable that is picked meanwhile
    };

    Soil(World& world, Params params);

    // Without a kind, the one that it had.
    void plant(std::optional<int> kind = {});
    void addWater(int units) { moisture_ += units; }
    [[nodiscard]] int getMoisture() const { return moisture_; }
    // The vegetable grows by one stage, which uses the moisture up.
    void fructify();
    [[nodiscard]] int getFetusMaturity() const;

    void hideVeg(Duration time = 0ms, Duration delay = 0ms);
    void hideWorm(Duration time = 0ms, Duration delay = 0ms);
    void showAndHide(Show show);
    // Leaves the vegetable to the caller, and puts a ripe one of its kind into the earth.
    void pickVegetable();
    // Whatever is up sinks for good.
    void clean();
    void delete_() { remove(); }

private:
    enum class Way { Up, Down };

    void move(Node& object, Way way, Duration time, Duration delay, Callback done = {});
    void tapped();

    World& world_;
    Params params_;
    Group& window_;
    Worm& worm_;
    Handle<Vegetable> veg_;
    Handle<Node> showed_;  // what can be tapped now
    int veg_case_ = 1;
    int moisture_ = 0;
    Way way_ = Way::Down;
    SoundEffectsPlayer effects_;
};

}  // namespace kettle
