/*
 * Plays sounds for an owner and remembers the latest playback, which is the one that cancelling
 * and fading act on. Both do nothing while `sound_channel` is empty.
 */
#include "frame/sound_functions.h"

#include <fmt/core.h>

#include "frame/frame.h"

namespace kettle {

Playback SoundFunctions::play_sound(const std::string& name, Options options) {
    // A switched-off sound and an unknown name both end as null, and with the switch off nothing
    // is loaded.
    const SoundRef sound = frame_.session.sound ? frame_.sounds.load_sound(name) : nullptr;
    if (!sound) return sound_channel;

    Audio& audio = frame_.engine.audio();
    const Logger log(frame_, "OBJECT");
    const int channel = audio.findFreeChannel();
    const float volume = options.volume.value_or(frame_.sounds.volumeOf(name));
    // The handler holds copies instead of `this`, so it does not depend on this object when the
    // playback ends.
    const auto onComplete = [log, channel, callback = std::move(options.callback)] {
        log(fmt::format("playback finished on channel {}", channel));
        if (callback) callback();
    };
    // The flag belongs to the previous playback; the new one is not fading.
    fading_ = false;
    sound_channel =
        audio.play(owner_, sound, {.volume = volume, .loops = options.loops, .onComplete = onComplete});
    log(fmt::format("{}play sound {} on channel {} at volume {}", sound_channel ? "" : "COULDNT ", name,
                    channel, volume));
    return sound_channel;
}

void SoundFunctions::cancel_sound() {
    if (!sound_channel) return;
    Logger(frame_, "OBJECT")(fmt::format("stop sound on channel {}", sound_channel.channel()));
    sound_channel.stop();
}

void SoundFunctions::fade_sound(Duration time) {
    if (!sound_channel) return;
    Logger(frame_, "OBJECT")(fmt::format("fade sound on channel {}", sound_channel.channel()));
    sound_channel.fadeOut(time);
    fading_ = true;
}

}  // namespace kettle
