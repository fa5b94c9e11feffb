#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/time/tween.h"
#include "frame/logger.h"

namespace kettle {

class Node;

// The tag of a node's main tween. An effect under this name and the main tween replace each other.
inline constexpr const char* kMainTween = "transition";

// Takes a node through a list of keyframes, one tween each. The tweens carry the effect's `name` as their
// tag, so a node has one effect of a name at a time. An effect ends with its node, callbacks and all. Lists
// that don't fit together are refused with a debug line.
class UiEffects {
public:
    enum class Action { Start, Stop };

    struct Bounce {
        Action action = Action::Start;
        std::string name = "bounce";
        std::vector<Duration> times;
        std::vector<float> scales;    // absolute
        std::vector<float> scales_x;  // default: `scales`
        std::vector<float> scales_y;
        float flipped = 1;
        std::optional<float> start_scale_x;
        std::optional<float> start_scale_y;
        float end_scale_x = 1;  // set by a stop
        float end_scale_y = 1;
        bool x_fixed = false;
        bool y_fixed = false;
        bool loop = false;
        std::vector<Easing> easings;
        std::vector<Callback> step_callbacks;  // after each step but the last
        Callback callback;                     // one step after the end, or after a stop
    };

    struct BounceXy {
        Action action = Action::Start;
        std::string name = "bounce";
        std::vector<Duration> times;
        std::vector<float> offsets_x;
        std::vector<float> offsets_y;
        bool fixed = false;  // the offsets are positions
        bool loop = false;
        std::vector<Easing> easings;
        std::vector<Callback> step_callbacks;
        Callback callback;
    };

    struct BounceAlpha {
        Action action = Action::Start;
        std::string name = "bounce";
        std::vector<Duration> times;
        std::vector<float> values;
        bool loop = false;
        std::vector<Easing> easings;
        std::vector<Callback> step_callbacks;
        Callback callback;
    };

    explicit UiEffects(const Frame& frame) : log_(frame, "UI EFFECTS", Logger::Form::Plain) {}

    // Also makes the node visible.
    void bounce(Node& node, Bounce params) const;
    void bouncexy(Node& node, const BounceXy& params) const;
    void bounce_alpha(Node& node, const BounceAlpha& params) const;

    // The answer of the game's buttons to a press: a `bounce` of 300 ms.
    void press(Node& node, Callback callback, std::string name = "bounce") const;

private:
    [[nodiscard]] bool refuses(bool fault, const char* message) const;

    Logger log_;
};

}  // namespace kettle
