#pragma once

#include "engine/time/tween.h"

namespace kettle {

class Node;
class Owner;
class TweenTask;

// Advances the tweens in the order of their creation, never in the step that made them.
class Tweens {
public:
    Tween start(Owner& owner, Node& target, const TweenParams& params);
    void step();

private:
    TaskList<TweenTask> tweens_;
};

}  // namespace kettle
