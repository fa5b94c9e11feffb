/*
 * Checks that a mixer which plays nothing still reports sound lengths and refuses broken files,
 * and that the SDL mixer plays each sample at the volume set. The second check goes by energy: SDL
 * writes its output to a file, and the squares of those samples are summed and compared with the
 * decoded source. The SDL driver is chosen through environment variables, so they have to be set
 * before the mixer opens.
 */
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "desktop/audio/sdl_mixer.h"
#include "desktop/audio/silent_mixer.h"
#include "desktop/audio/sound_file.h"
#include "desktop/folders.h"

namespace kettle::desktop {
namespace {

namespace fs = std::filesystem;

fs::path sounds() {
    return resourceFolder() + "/assets/sounds";
}

TEST(SilentMixer, KnowsEverySoundsLengthInBothFormats) {
    SilentMixer mixer;
    EXPECT_NEAR(mixer.load(sounds() / "bg_music.ogg")->length() / 1s, 43.6, 0.1);
    for (fs::path path : fs::directory_iterator(sounds())) {
        if (path.extension() != ".ogg") continue;
        const auto ogg = mixer.load(path);
        // This changes the path in place, so the .ogg has to be loaded first, and the messages
        // below name the .caf.
        const auto caf = mixer.load(path.replace_extension(".caf"));
        ASSERT_TRUE(ogg && caf) << path;
        EXPECT_EQ(ogg->length(), caf->length()) << path;
    }
}

TEST(SilentMixer, RefusesWhatIsNoSound) {
    const TemporaryFolder folder;
    fs::copy(sounds() / "bg_music.ogg", folder.path() + "/cut.ogg");
    fs::resize_file(folder.path() + "/cut.ogg", 20);
    std::ofstream(folder.path() + "/text.caf") << "no sound";
    for (const char* name : {"cut.ogg", "text.caf", "missing.ogg", "."})
        EXPECT_EQ(SilentMixer().load(folder.path() + "/" + name), nullptr) << name;
}

// SDL's "disk" driver is a sound card that writes what it plays into a file.
class SdlMixerTest : public testing::Test {
protected:
    ~SdlMixerTest() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    std::unique_ptr<Mixer> open(const char* driver) const {
        setenv("SDL_AUDIODRIVER", driver, 1);
        setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
        // Waits a millisecond between buffers instead of their playing time, so recording outruns
        // real time.
        setenv("SDL_DISKAUDIODELAY", "1", 1);
        return openMixer();
    }

    void record(Duration time) const {
        constexpr double kBytesPerSecond = 44100 * 2 * sizeof(std::int16_t);
        // Time is measured in recorded sound, not on the clock: one second is 44100 * 2 * 2 =
        // 176400 bytes more in the file.
        const auto size = fs::file_size(recording) + static_cast<std::uintmax_t>(time / 1s * kBytesPerSecond);
        while (fs::file_size(recording) < size) std::this_thread::sleep_for(1ms);
    }

    // The sum of the squares of its samples.
    [[nodiscard]] double recordedEnergy() const {
        std::ifstream file(recording, std::ios::binary);
        double energy = 0;
        for (std::int16_t sample = 0; file.read(reinterpret_cast<char*>(&sample), sizeof sample);)
            energy += std::pow(sample / 32768.0, 2);
        return energy;
    }

    TemporaryFolder folder;
    // Built from the folder, so it must be declared after it.
    fs::path recording = folder.path() + "/played.raw";
};

TEST_F(SdlMixerTest, PlaysEverySampleOfEveryRepetitionAtItsVolume) {
    for (const char* name : {"snd_generic.ogg", "snd_generic.caf"}) {
        const Decoder decoder(sounds() / name);
        double energy = 0;
        for (float sample = 0; sf_read_float(decoder.file.get(), &sample, 1) == 1;) energy += sample * sample;

        auto mixer = open("disk");
        const auto sound = mixer->load(sounds() / name);
        mixer->setVolume(32, 0.5F);
        // The 2 counts the repetitions after the first playing.
        mixer->play(32, *sound, 2);
        mixer->setPaused(32, true);
        // The pause should record only silence, which adds no energy; samples lost or played
        // meanwhile would change the sum.
        record(sound->length() * 4);
        mixer->setPaused(32, false);
        record(sound->length() * 3 + 500ms);
        // The mixer must be gone before its recording is read.
        mixer.reset();
        // Three times on two speakers, each with a quarter of the energy.
        EXPECT_NEAR(recordedEnergy() / energy, 1.5, 0.01) << name;
    }
}

TEST_F(SdlMixerTest, IsSilentWithoutASoundCard) {
    EXPECT_NE(dynamic_cast<SilentMixer*>(open("none").get()), nullptr);
}

}  // namespace
}  // namespace kettle::desktop
