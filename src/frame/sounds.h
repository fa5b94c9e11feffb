#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/audio/audio.h"

namespace kettle {

struct Frame;

// The background music, the click of the interface, and the player's two switches.
class Sounds : private Owner {
public:
    struct Definition {
        std::string filename;  // without folder and extension
        float volume = 1;
    };
    struct Channels {
        Playback bgMusic;
    };

    explicit Sounds(Frame& frame);

    // Takes the switches from the session and loads the sounds. Until then nothing is heard.
    void load();
    // Loads the sound from its definition unless it is loaded; null when there is neither.
    SoundRef load_sound(const std::string& name);
    // The volume of its definition, or 1.
    [[nodiscard]] float volumeOf(const std::string& name) const;

    // Fades in for ever, in place of the music that is playing.
    Playback bgMusic(const std::string& name = "bg_music", float volume = 1);
    Playback buttonSound(float volume = 1) { return play_sound("button_sound", volume); }
    Playback play_sound(const std::string& name, std::optional<float> volume = {}, int loops = 0);

    // Both take a toggle's new state, save it in the session and answer it.
    bool toggleSound(bool state);
    bool toggleMusic(bool state);

    void stop(int firstChannel = 1, bool keepMusic = false);
    void destroy();

    Channels channels;
    std::map<std::string, Definition> sounds_def;
    std::map<std::string, SoundRef> sounds;

private:
    SoundRef loadFile(const std::string& filename);

    Frame& frame_;
    bool soundOn_ = false;
    bool musicOn_ = true;
};

}  // namespace kettle
