#pragma once

#include <optional>

#include "engine/display/group.h"
#include "engine/physics/body.h"
#include "world/sound_effects_player.h"

namespace kettle {

// A ball on a little floor of its own. A touch kicks it into that floor, from which it bounces. It is a mere
// picture until it is switched on.
class Ball : public Group {
public:
    enum class Size { Small, Middle, Big };

    struct Params {
        int body = 1;  // the toy's number
        Size size = Size::Big;
        Vec2 shadow;  // how far the shadow is moved
    };

    Ball(World& world, Params params);

    void setActive(bool active);

private:
    struct Kind;

    static const Kind& kindOf(Size size);
    void kick(const Touch& touch);
    void rebound();
    void updateShadow();

    const Kind& kind_;
    float kick_;
    SoundEffectsPlayer effects_;
    Body ground_;
    Node& shadow_;
    Node& image_;
    Node& target_;
    Body body_;
};

// A block that takes one small diagonal step per touch, to and fro between its limits.
class Cube : public Group {
public:
    struct Params {
        int body = 7;  // 7, 8 or 9
        int leftLimMove = 0;
        int rightLimMove = 0;
    };

    Cube(World& world, Params params);

private:
    void step();

    SoundEffectsPlayer effects_;
    // All in steps, from where it started; rightwards is positive.
    int leftmost_;
    int rightmost_;
    int position_ = 0;
    int direction_ = -1;
};

// A toy that squashes and springs back, with a sound of its own, when it is touched.
class BounceToy : public Group {
public:
    struct Params {
        int body = 3;  // 3, 4, 6, 10 or 14
        float bounce = 0.2F;
    };

    BounceToy(World& world, Params params);

    void setActive(bool active) { active_ = active; }

private:
    SoundEffectsPlayer effects_;
    bool active_ = true;
};

}  // namespace kettle
