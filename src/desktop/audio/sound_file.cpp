#include "desktop/audio/sound_file.h"

namespace kettle::desktop {

Decoder::Decoder(const std::string& path) : file(sf_open(path.c_str(), SFM_READ, &format), sf_close) {}

std::unique_ptr<SoundFile> SoundFile::load(const std::string& path) {
    const Decoder decoder(path);
    // A file that was cut short does not know its length.
    if (!decoder || decoder.format.frames == SF_COUNT_MAX) return nullptr;
    const double seconds = static_cast<double>(decoder.format.frames) / decoder.format.samplerate;
    return std::make_unique<SoundFile>(path, seconds * 1s);
}

}  // namespace kettle::desktop
