#pragma once

#include "engine/display/group.h"

namespace kettle {

struct Screen;

// One cloud after another, drifting across the sky from the left.
class Clouds : public Group {
public:
    Clouds(Engine& engine, const Screen& screen);

private:
    // Somewhere in a band of the screen's height, given as fractions of it.
    void addCloud(int kind, float top, float depth);
    void drift();

    const Screen& screen_;
    Node* cloud_ = nullptr;
    float speed_ = 0;  // units a step
};

}  // namespace kettle
