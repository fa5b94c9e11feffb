/*
 * Loads sounds by name into a cache, plays them and applies the player's switches. `load` copies
 * the switches from the session, so the session has to be filled by then. The two switches differ:
 * with sound off `play_sound` starts nothing, while with music off the music is started and
 * paused.
 */
#include "frame/sounds.h"

#include "frame/frame.h"

namespace kettle {
namespace {

constexpr int kReservedChannels = 2;
constexpr Duration kMusicFadeOut = 1000ms;
constexpr Duration kMusicFadeIn = 3000ms;

}  // namespace

Sounds::Sounds(Frame& frame) : Owner(frame.engine), frame_(frame) {}

void Sounds::load() {
    soundOn_ = frame_.session.sound;
    musicOn_ = frame_.session.music;
    // These two are cached without a definition. `load_sound` looks in the cache first, so a
    // definition of the same name can change their volume but not their file.
    sounds["button_sound"] = loadFile("snd_generic");
    sounds["bg_music"] = loadFile("bg_music");
    engine().audio().reserveChannels(kReservedChannels);
    engine().audio().setMasterVolume(1);
    for (const auto& definition : sounds_def) load_sound(definition.first);
}

SoundRef Sounds::load_sound(const std::string& name) {
    if (const auto loaded = sounds.find(name); loaded != sounds.end()) return loaded->second;
    const auto definition = sounds_def.find(name);
    if (definition == sounds_def.end()) return nullptr;
    return sounds[name] = loadFile(definition->second.filename);
}

float Sounds::volumeOf(const std::string& name) const {
    const auto definition = sounds_def.find(name);
    return definition == sounds_def.end() ? 1 : definition->second.volume;
}

Playback Sounds::bgMusic(const std::string& name, float volume) {
    // Music that is not playing is stopped outright, without a fade.
    if (channels.bgMusic.playing()) {
        channels.bgMusic.fadeOut(kMusicFadeOut);
    } else {
        channels.bgMusic.stop();
    }
    channels.bgMusic = engine().audio().play(
        *this, load_sound(name), {.volume = volume, .loops = Audio::kLoopForever, .fadeIn = kMusicFadeIn});
    // The paused playback gives `toggleMusic` something to resume.
    if (!musicOn_) channels.bgMusic.pause();
    return channels.bgMusic;
}

Playback Sounds::play_sound(const std::string& name, std::optional<float> volume, int loops) {
    if (!soundOn_) return {};
    return engine().audio().play(*this, load_sound(name),
                                 {.volume = volume.value_or(volumeOf(name)), .loops = loops});
}

bool Sounds::toggleSound(bool state) {
    frame_.session.sound = soundOn_ = state;
    frame_.utils.saveSession();
    return state;
}

bool Sounds::toggleMusic(bool state) {
    if (state) {
        channels.bgMusic.resume();
    } else {
        channels.bgMusic.pause();
    }
    frame_.session.music = musicOn_ = state;
    frame_.utils.saveSession();
    return state;
}

void Sounds::stop(int firstChannel, bool keepMusic) {
    // Channels count from 1 and the last is included; a first channel of 3 leaves 1 and 2 alone.
    for (int channel = firstChannel; channel <= Audio::kChannels; ++channel) {
        if (!keepMusic || channel != channels.bgMusic.channel()) engine().audio().onChannel(channel).stop();
    }
}

// Playback stops before the cache lets go of its sounds. The definitions stay, so `load_sound` can
// load from them again.
void Sounds::destroy() {
    channels = {};
    stop();
    sounds.clear();
}

SoundRef Sounds::loadFile(const std::string& filename) {
    return engine().audio().load("assets/sounds/" + filename + frame_.utils.get_sfx_suffix());
}

}  // namespace kettle
