#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/owner.h"
#include "frame/ui_effects.h"

namespace kettle {

// How a node swings to and fro about its rotation.
struct ShakeParams {
    UiEffects::Action action = UiEffects::Action::Start;
    std::string name = "shake";  // the tag of its tweens
    float angle = 10;
    Duration time_min = 500ms;  // the period of each cycle is drawn between these
    std::optional<Duration> time_max;
    std::optional<int> loops;  // cycles; default: no end
    bool half_shake = false;   // to one side only
    float angle_decrease_factor = 0;
    float xReference_offset = 0;  // of the pivot from the anchor
    float yReference_offset = 0;
    Callback callback;  // when the cycles are done
};

// A swing that waits to be started. Its first start moves the pivot, which a start after a stop leaves where
// the stop put it; once the cycles are done, the next start is a first one again. It ends with its node;
// dropping this handle leaves it running.
class ShakeEffect {
public:
    ShakeEffect(Node& node, ShakeParams params);

    void start_shake() const;
    // Unless `keep` is set, the node gets back the pose that it had.
    void stop_shake(bool keep = false) const;

private:
    class Swing;
    std::shared_ptr<Swing> swing_;
};

inline ShakeEffect add_shake_effect(Node& node, ShakeParams params) {
    return {node, std::move(params)};
}

// Starts a swing, or stops the one of that name where it stands.
void shake(Node& node, ShakeParams params);

}  // namespace kettle
