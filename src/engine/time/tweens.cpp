#include "engine/time/tweens.h"

#include "engine/display/node.h"
#include "engine/time/tween_task.h"

namespace kettle {

Tween Tweens::start(Owner& owner, Node& target, const TweenParams& params) {
    auto tween = owner.start<TweenTask>(target, params);
    if (&owner != &target) target.adopt(tween);
    tweens_.add(tween);
    return Tween(tween);
}

void Tweens::step() {
    for (const auto& tween : tweens_.snapshot()) tween->step();
}

}  // namespace kettle
