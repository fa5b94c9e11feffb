#include "desktop/audio/sdl_mixer.h"

#include <array>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "desktop/audio/silent_mixer.h"
#include "desktop/audio/sound_file.h"
#include "engine/audio/audio.h"

namespace kettle::desktop {
namespace {

constexpr int kRate = 44100;
constexpr SDL_AudioFormat kFormat = AUDIO_S16SYS;
constexpr int kSpeakers = 2;
constexpr int kBufferFrames = 1024;

// One playing of a sound: decodes it bit by bit into the mixer's format, on the mixer's thread.
class Stream {
public:
    Stream(const SoundFile& sound, int loops) : decoder_(sound.open()), loops_(loops) {
        if (!decoder_) return;
        converter_.reset(SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(decoder_.format.channels),
                                            decoder_.format.samplerate, kFormat, kSpeakers, kRate));
    }

    // What lies beyond the sound's end is left as it is.
    void read(void* buffer, int bytes) {
        if (!converter_) return;
        while (!finished_ && SDL_AudioStreamAvailable(converter_.get()) < bytes) finished_ = !decodeMore();
        if (finished_) SDL_AudioStreamFlush(converter_.get());
        SDL_AudioStreamGet(converter_.get(), buffer, bytes);
    }

private:
    bool decodeMore() {
        std::array<float, kBufferFrames> samples{};
        SNDFILE* file = decoder_.file.get();
        const sf_count_t wanted = std::ssize(samples) - std::ssize(samples) % decoder_.format.channels;
        sf_count_t count = sf_read_float(file, samples.data(), wanted);
        if (count == 0 && loops_ != 0 && sf_seek(file, 0, SEEK_SET) == 0) {
            if (loops_ > 0) --loops_;
            count = sf_read_float(file, samples.data(), wanted);
        }
        const auto bytes = static_cast<int>(count * sizeof(float));
        return count > 0 && SDL_AudioStreamPut(converter_.get(), samples.data(), bytes) == 0;
    }

    Decoder decoder_;
    std::unique_ptr<SDL_AudioStream, void (*)(SDL_AudioStream*)> converter_{nullptr, SDL_FreeAudioStream};
    int loops_;
    bool finished_ = false;
};

// SDL2_mixer's channels play only what lies whole in memory. So a channel in use loops over a little silence,
// and an effect on it puts the stream's samples in place of that.
class SdlMixer : public Mixer {
public:
    // Takes over the open device.
    SdlMixer() { Mix_AllocateChannels(Audio::kChannels); }
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    ~SdlMixer() override {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::unique_ptr<Sound> load(const std::string& path) override { return SoundFile::load(path); }

    void play(int channel, const Sound& sound, int loops) override {
        stop(channel);
        auto& stream = streams_.at(channel - 1);
        stream = std::make_unique<Stream>(static_cast<const SoundFile&>(sound), loops);
        const auto fill = [](int /*channel*/, void* buffer, int bytes, void* source) {
            static_cast<Stream*>(source)->read(buffer, bytes);
        };
        Mix_PlayChannel(channel - 1, &carrier_, -1);
        Mix_RegisterEffect(channel - 1, fill, nullptr, stream.get());
    }

    void stop(int channel) override {
        // Halting waits for the mixer's thread and takes the effect off, after which the stream is ours
        // alone.
        Mix_HaltChannel(channel - 1);
        streams_.at(channel - 1).reset();
    }

    void setPaused(int channel, bool paused) override { (paused ? Mix_Pause : Mix_Resume)(channel - 1); }

    void setVolume(int channel, float volume) override {
        Mix_Volume(channel - 1, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    }

private:
    std::array<Uint8, sizeof(Sint16) * kSpeakers * kBufferFrames> silence_{};
    Mix_Chunk carrier_{.allocated = 0,
                       .abuf = silence_.data(),
                       .alen = static_cast<Uint32>(silence_.size()),
                       .volume = MIX_MAX_VOLUME};
    std::array<std::unique_ptr<Stream>, Audio::kChannels> streams_;
};

}  // namespace

std::unique_ptr<Mixer> openMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        constexpr int kNoFormatChanges = 0;
        if (Mix_OpenAudioDevice(kRate, kFormat, kSpeakers, kBufferFrames, nullptr, kNoFormatChanges) == 0)
            return std::make_unique<SdlMixer>();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return std::make_unique<SilentMixer>();
}

}  // namespace kettle::desktop
