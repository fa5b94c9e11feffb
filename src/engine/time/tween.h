#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/task.h"
#include "engine/time/duration.h"
#include "engine/time/easing.h"

namespace kettle {

// Where a tween takes its node, and how. Properties that are left out stay untouched.
struct TweenParams {
    std::optional<float> x;
    std::optional<float> y;
    std::optional<float> rotation;
    std::optional<float> scale;  // both axes, unless one is named too
    std::optional<float> xScale;
    std::optional<float> yScale;
    std::optional<float> alpha;
    std::optional<float> width;  // this and the following need a Quad
    std::optional<float> height;
    std::optional<float> maskX;
    std::optional<float> maskY;

    Duration time = 500ms;  // kForever holds the start values
    Duration delay = 0ms;
    Easing easing;
    bool delta = false;    // the values are added to the start values
    std::string_view tag;  // lets the target's `cancelTweens(tag)` find it
};

// A handle to a tween. The tween reads its start values in the first step after its delay, and then takes
// its properties over from any other tween of that node. None of its callbacks runs once its owner or its
// target has gone.
class Tween : public TaskHandle {
public:
    using TaskHandle::TaskHandle;

    // NOLINTBEGIN(modernize-use-nodiscard): these are called for their effect and may be chained.
    Tween onStart(Callback callback) const;
    // Every step, with the eased progress from 0 to 1.
    Tween onUpdate(std::function<void(float)> callback) const;
    Tween then(Callback callback) const;
    // Runs inside the `cancel` call.
    Tween onCancel(Callback callback) const;
    // Removes the target on completion, after the `then` callback.
    Tween thenRemove() const;
    // NOLINTEND(modernize-use-nodiscard)
};

}  // namespace kettle
