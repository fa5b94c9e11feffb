#pragma once

#include "engine/audio/mixer.h"

namespace kettle::desktop {

// A mixer without a loudspeaker. It reads only how long each sound is.
class SilentMixer : public Mixer {
public:
    std::unique_ptr<Sound> load(const std::string& path) override;

    void play(int /*channel*/, const Sound& /*sound*/, int /*loops*/) override {}
    void stop(int /*channel*/) override {}
    void setPaused(int /*channel*/, bool /*paused*/) override {}
    void setVolume(int /*channel*/, float /*volume*/) override {}
};

}  // namespace kettle::desktop
