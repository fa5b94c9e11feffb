#pragma once

#include <array>
#include <optional>

#include "engine/display/group.h"
#include "world/baby_props.h"

namespace kettle {

enum class Expression { Neutral, Happy, Sad, Pouty, Om };

// A baby's face: pupils that follow the finger, lids that blink, five mouths and a slow tilt.
class Head : public Group {
public:
    struct Params {
        Sex sex = Sex::Boy;
        int head = 1;
        int pupils = 1;
        Callback onPress;        // a touch has begun on it
        Callback onNoseRelease;  // the finger that it squinted at has lifted
    };

    Head(Engine& engine, Params params);

    // The expression that is shown changes nothing, unless a look has come in between.
    void setExpression(Expression expression);
    void setDefaultPosition(Vec2 position);

    // Turns the pupils towards a point that lies so far from the face.
    void sendLook(Vec2 offset);
    // Brings pupils and head back to rest. `arrived` runs unless the returned tween is cut short.
    Tween resetLook(Callback arrived = {});

private:
    enum class Lids { Open, Closed, Pouty };

    struct Pupil {
        Node* image;
        Vec2 rest;
        Vec2 lastView;
    };
    struct Face {
        Lids lids;  // open ones blink
        int mouth;
    };

    static Face faceOf(Expression expression);
    [[nodiscard]] Duration randomTime(int low, int high) const;

    void showLids(Lids lids);
    void blink();
    void tilt();
    void puff();

    bool touch(const Touch& touch);
    [[nodiscard]] bool onNose(Vec2 point) const;
    void lookAtNose();
    void glance(Pupil& pupil, Vec2 target);

    Params params_;
    std::array<Pupil, 2> pupils_{};
    std::array<Node*, 3> eyelids_{};
    std::array<Node*, 5> mouths_{};
    Vec2 defaultPosition_;
    std::optional<Expression> expression_;
    std::optional<Duration> tiltPause_;  // set while the head is one that tilts
    Timer blinking_;
    Timer pausing_;
    Tween motion_;
    bool eyesFocused_ = false;
    bool noseFocused_ = false;
};

}  // namespace kettle
