#pragma once

#include <memory>
#include <string>

#include "engine/time/duration.h"

namespace kettle {

// A loaded sound, in whatever form its mixer plays it.
class Sound {
public:
    virtual ~Sound() = default;

    [[nodiscard]] virtual Duration length() const = 0;
};

// The platform's loudspeaker. It only makes the noise: which channel is free, fades and completions are
// reckoned by Audio on the app's clock, so they are the same with a mixer that stays silent.
class Mixer {
public:
    virtual ~Mixer() = default;

    // Null when the file cannot be read.
    virtual std::unique_ptr<Sound> load(const std::string& path) = 0;

    // Channels count from 1. `loops` are extra repetitions, -1 without end.
    virtual void play(int channel, const Sound& sound, int loops) = 0;
    virtual void stop(int channel) = 0;
    virtual void setPaused(int channel, bool paused) = 0;
    virtual void setVolume(int channel, float volume) = 0;
};

}  // namespace kettle
