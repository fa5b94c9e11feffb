#pragma once

#include "engine/display/group.h"

namespace kettle {

struct Screen;

// One cloud at a time, drifting across the sky from left to right.
class Clouds : public Group {
public:
    Clouds(Engine& engine, const Screen& screen);

private:
    // It passes at a height between `top` and `top + spread`.
    void send(int kind, float top, float spread);
    void drift();

    const Screen& screen_;
    Handle<Node> cloud_;
    float speed_ = 0;  // units a step
};

}  // namespace kettle
