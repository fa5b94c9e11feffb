#pragma once

#include <optional>
#include <vector>

#include "engine/audio/audio.h"
#include "world/effects.h"

namespace kettle {

struct World;

// The effect sounds of one object or scene, which holds it as a member:
//     SoundEffectsPlayer effects_{world_, *this, {Effect::pot_drops, Effect::pot_boil}};
// They are loaded once, and stop when their owner goes. An effect that is not on its list plays as silence.
class SoundEffectsPlayer {
public:
    struct Options {
        std::optional<Duration> duration;  // cuts the sound off
        int loops = 0;                     // extra repetitions
    };
    static constexpr Options kEndless{.duration = {}, .loops = Audio::kLoopForever};

    SoundEffectsPlayer(World& world, Owner& owner, const std::vector<Effect>& names);

    // One instance at a time: does nothing while the effect plays, and resumes it when it is paused.
    void playSound(Effect effect, const Options& options = kOnce);
    // A further instance, over those that play.
    void repeatSound(Effect effect, const Options& options = kOnce);
    // Without an effect, these two act on all.
    void stopSound(std::optional<Effect> effect = {});
    void pauseSound(std::optional<Effect> effect = {});

    // An inactive player starts and resumes nothing. It begins as the session's sound switch stands.
    [[nodiscard]] bool isActive() const { return active_; }
    void isActive(bool active) { active_ = active; }

    // Stops and releases its sounds for good, ahead of its owner's end.
    void delete_();

private:
    static constexpr Options kOnce{.duration = {}, .loops = 0};

    struct Voice {
        Effect effect;
        SoundRef sound;
        std::vector<Playback> instances;
    };

    // Null when the effect cannot be started.
    Voice* ready(Effect effect);
    void start(Voice& voice, const Options& options);
    void forInstances(std::optional<Effect> effect, void (Playback::*operation)() const);

    World& world_;
    Owner& owner_;
    std::vector<Voice> voices_;
    bool active_;
};

}  // namespace kettle
