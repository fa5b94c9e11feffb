#pragma once

#include <memory>
#include <string>

#include <sndfile.h>

#include "engine/audio/mixer.h"

namespace kettle::desktop {

// An open .ogg or .caf file, at its first sample.
struct Decoder {
    explicit Decoder(const std::string& path);

    explicit operator bool() const { return file && format.frames > 0; }

    SF_INFO format{};
    std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> file;
};

// A sound that stays in its file and is decoded while it plays, so the music costs no more time or memory to
// load than a click.
class SoundFile : public Sound {
public:
    // Null when the file holds no sound.
    static std::unique_ptr<SoundFile> load(const std::string& path);

    SoundFile(std::string path, Duration length) : path_(std::move(path)), length_(length) {}

    [[nodiscard]] Duration length() const override { return length_; }
    [[nodiscard]] Decoder open() const { return Decoder(path_); }

private:
    std::string path_;
    Duration length_;
};

}  // namespace kettle::desktop
