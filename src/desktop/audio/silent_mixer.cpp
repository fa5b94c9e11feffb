/*
 * Loads through SoundFile, so a file without sound gives null here too.
 */
#include "desktop/audio/silent_mixer.h"

#include "desktop/audio/sound_file.h"

namespace kettle::desktop {

std::unique_ptr<Sound> SilentMixer::load(const std::string& path) {
    return SoundFile::load(path);
}

}  // namespace kettle::desktop
