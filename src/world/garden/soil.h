#pragma once

#include <functional>
#include <optional>

#include "engine/display/group.h"
#include "world/sound_effects_player.h"

namespace kettle {

class Vegetable;
class Worm;

// One bed of the garden. It grows a vegetable, and in the harvest raises that or its worm for a moment.
class Soil : public Group {
public:
    enum class Dweller { Vegetable, Worm };

    struct Tap {
        Dweller dweller;
        Soil& target;
    };
    struct Params {
        std::function<void(const Tap&)> onTap;  // only while something is up
    };
    struct Show {
        Dweller kind = Dweller::Vegetable;
        Duration delay = 0ms;
        Duration time = 0ms;  // of the rise, and of the sink
        Duration hold = 0ms;
        Callback done;  // never called for a vegetable that is tapped
    };

    Soil(World& world, Params params);

    // Without a kind, the bed's kind so far.
    void plant(std::optional<int> kind = {});
    void addWater(int units) { moisture_ += units; }
    [[nodiscard]] int getMoisture() const { return moisture_; }
    // Uses the moisture up for one stage of growth.
    void fructify();
    [[nodiscard]] int getFetusMaturity() const;

    void hideVeg(Duration time = 0ms, Duration delay = 0ms);
    void hideWorm(Duration time = 0ms, Duration delay = 0ms);
    void showAndHide(Show show);
    // Leaves the vegetable to the caller, who moves it elsewhere. A new ripe one waits in the earth.
    Vegetable& pickVegetable();
    // Sinks whatever is up; it can no longer be tapped.
    void clean();
    void delete_() { remove(); }

private:
    enum class Direction { Up, Down };

    [[nodiscard]] Node* nodeOf(Dweller dweller) const;
    Tween move(Dweller dweller, Direction direction, Duration time, Duration delay);
    void tap();

    World& world_;
    Params params_;
    Group* window_;  // hides what has sunk
    Worm* worm_;
    Handle<Vegetable> veg_;
    int vegCase_ = 1;
    int moisture_ = 0;
    std::optional<Dweller> showed_;
    SoundEffectsPlayer effects_;
};

}  // namespace kettle
