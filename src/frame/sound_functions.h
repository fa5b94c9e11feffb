#pragma once

#include <optional>
#include <string>

#include "engine/audio/audio.h"
#include "frame/logger.h"

namespace kettle {

// Gives an owner one sound of its own, out of those that the frame's `sounds` knows.
class SoundFunctions {
public:
    struct Options {
        int loops = 0;
        std::optional<float> volume;
        Callback callback;
    };

    SoundFunctions(Frame& frame, Owner& owner) : frame_(frame), owner_(owner) {}

    // Answers `sound_channel`, which stays as it is when nothing can be played.
    Playback play_sound(const std::string& name, Options options);
    void cancel_sound();
    void fade_sound(Duration time = 1000ms);
    [[nodiscard]] bool sound_fading() const { return fading_ && sound_channel; }

    Playback sound_channel;

private:
    Frame& frame_;
    Owner& owner_;
    bool fading_ = false;
};

inline SoundFunctions add_sound_functions(Frame& frame, Owner& owner) {
    return {frame, owner};
}

}  // namespace kettle
