#pragma once

#include <array>

#include "engine/display/group.h"
#include "world/sound_effects_player.h"

namespace kettle {

// A plant that grows from a seed, through two sprouts, into a ripe vegetable.
class Vegetable : public Group {
public:
    static constexpr int kRipe = 3;

    struct Params {
        int body = 1;  // its kind
        int stage = 0;
    };

    Vegetable(World& world, Params params);

    void grow();
    [[nodiscard]] int getStage() const { return stage_; }
    void playSound(Effect effect) { effects_.playSound(effect); }
    void delete_() { remove(); }

private:
    std::array<Node*, kRipe> looks_;  // from stage 1 on; a seed does not show
    int stage_;
    SoundEffectsPlayer effects_;
};

}  // namespace kettle
