#pragma once

#include <functional>

#include "engine/display/group.h"
#include "world/kitchen/food_pieces.h"
#include "world/sound_effects_player.h"

namespace kettle {

class Image;

// The blender, which whirls milk and pieces of fruit into a smoothie.
class Blender : public Group {
public:
    struct Params {
        Callback onFilled;
        std::function<void(Duration time)> onMix;  // it has mixed for that much longer
        Callback onTurnOff;                        // just before the last `onMix`
    };

    // Of its drawing, which is centred on its origin.
    static constexpr Vec2 kSize{140, 231};

    Blender(World& world, Params params);

    // The glass becomes part of the blender while it pours.
    void fillMilk(Duration time, Node& glass);
    void mix(const FoodPieces& pieces, Duration duration);
    void delete_() { remove(); }

    // Where fruit is seen to be in it.
    [[nodiscard]] FoodPieces::Parent inside() { return {*this, back_.place() + 1}; }

private:
    struct Stream;

    void startBubbles(const Stream& stream);
    void addBubble(const Stream& stream);
    void splash();

    void kick();
    void keepWhirling() const;
    void tick(int count, int ticks);
    void wobble(float direction);
    void turnOff();

    Params params_;
    SoundEffectsPlayer effects_;
    Node& back_;
    Image& milk_;
    Body walls_;
    Body lidBar_;
    Node& front_;
    Image* smoothie_ = nullptr;  // over the milk, from the first tick on
    FoodPieces pieces_;
    Timer bubbles_;
    float kickStrength_;
};

}  // namespace kettle
