#pragma once

#include <functional>
#include <optional>

#include "engine/display/group.h"
#include "world/food.h"
#include "world/sound_effects_player.h"

namespace kettle {

// A spoon that follows the finger into its vessel's liquid and out again. The wooden one stirs; the plastic
// one scoops and is emptied. It is a child of its vessel.
class Spoon : public Group {
public:
    enum class Material { Wood, Plastic };

    struct Params {
        Material material = Material::Wood;
        Vec2 rest;
        Box waterLevel;  // in the vessel: from the surface down to the deepest that the spoon goes
        Box moveLimits;  // on screen: what holds all of the spoon while it is dry
        std::function<void(float xMotion)> onWet;  // at every move in the liquid
        std::function<void(const Touch&)> onMove;  // after every touch event
        Callback onFreed;                          // it has been emptied
    };

    Spoon(World& world, Params params);

    void show();
    // Fills an empty plastic spoon, always with what it scooped first.
    void scoop(Dish dish);
    // Starts to empty it, or goes on where `pauseFree` has stopped.
    void free();
    void pauseFree() const { emptying_.pause(); }
    // Leaves for good, from that point when one is given.
    void hide(std::optional<Vec2> from = {});
    void delete_() { remove(); }

    [[nodiscard]] bool isEmpty() const { return empty_; }

private:
    void touch(const Touch& touch);
    void follow(Vec2 finger);
    void moveDry(Vec2 way);
    void moveWet(Vec2 way);
    void advance(Vec2 way, bool alongX, bool alongY);
    void returnToRest();
    void showFilling(Dish dish);

    World& world_;
    Params params_;
    SoundEffectsPlayer effects_;
    Listener touches_;
    Node* filling_ = nullptr;
    Tween travel_;
    Tween emptying_;
    Vec2 finger_;  // as far as the spoon has followed it
    bool empty_ = true;
    bool wet_ = false;
};

}  // namespace kettle
