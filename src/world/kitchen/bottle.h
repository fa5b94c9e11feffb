#pragma once

#include <functional>

#include "world/kitchen/draggable.h"
#include "world/kitchen/food_pieces.h"

namespace kettle {

class Image;

// The feeding bottle: it is filled, given powder, closed, shaken until the powder has become milk, and
// carried to the baby.
class Bottle : public Draggable {
public:
    struct Params {
        float shakeMotion = 0;  // how much shaking, counted at the turns, makes the milk
        Vec2 link;              // at the baby
        Callback onLinked;
        Callback onFilled;
        Callback onClosed;
        std::function<void(float motion)> onShake;
        Callback onReleased;  // it has been drunk
    };

    Bottle(World& world, Params params);

    // The glass becomes part of the bottle while it pours.
    void fillWater(Duration time, Node& glass);
    void close(Node& cap);
    // Hops to show what is wanted; from the top of the first hop on it can be shaken.
    void shake(Duration delay);
    void putInPlace(Vec2 at);
    void prepareForFeeding();
    void hide();

    // Where powder is seen to be in it.
    [[nodiscard]] FoodPieces::Parent inside() { return {*this, front_.place()}; }

    // The powder, which must be there before the bottle is shaken.
    FoodPieces ingredient;

private:
    void addBubble();
    void hop(std::size_t leg, float ground, Duration delay);

    void onPickedUp() override;
    void onLifting(float dy) override;
    void onLetGo() override { effects_.stopSound(Effect::bottle_shake); }
    [[nodiscard]] bool mayLink() const override { return readyForFeeding_; }
    void onLink() override;

    [[nodiscard]] bool shaken() const { return counted_ >= params_.shakeMotion; }
    void countTurn(float motion);
    void colour(float amount);
    void drain();

    Params params_;
    Node& back_;
    Image& water_;
    Node& front_;
    Image* milk_ = nullptr;  // over the water, from the first turn on
    Body walls_;
    Body capBar_;
    Body gutter_;    // an unseen chute from the bag's mouth to the neck
    Body backstop_;  // behind the neck, for the grains that leave the chute too fast
    Timer soundPause_;
    float counted_ = 0;
    float lastDy_ = 0;
    bool readyForFeeding_ = false;
};

}  // namespace kettle
