/*
 * Plays sounds through an Audio whose mixer only records what it is told, so that each test can
 * compare what would be heard. The fixture builds the Audio on the test engine and steps it from
 * the stage's frames. A test starts sounds, moves time on with `wait` and `step`, and then reads
 * the loudness of a channel or asks the Playback handle whether its sound still runs.
 */
#include "engine/audio/audio.h"

#include <array>

#include <gtest/gtest.h>

#include "engine/audio/mixer.h"
#include "engine/display/group.h"
#include "engine/engine.h"
#include "support/engine_test.h"

namespace kettle {
namespace {

// Shows what a listener would hear. Every sound is one second long.
struct Loudspeaker : Mixer {
    struct OneSecond : Sound {
        [[nodiscard]] Duration length() const override { return 1s; }
    };
    struct Channel {
        bool playing = false;
        bool paused = false;
        float volume = 1;
    };

    std::unique_ptr<Sound> load(const std::string& path) override {
        return path.ends_with("missing") ? nullptr : std::make_unique<OneSecond>();
    }
    void play(int channel, const Sound& /*sound*/, int /*loops*/) override {
        channels.at(channel).playing = true;
    }
    void stop(int channel) override { channels.at(channel).playing = false; }
    void setPaused(int channel, bool paused) override { channels.at(channel).paused = paused; }
    void setVolume(int channel, float volume) override { channels.at(channel).volume = volume; }

    // Silent while stopped or paused, though the volume stays stored and counts again on resuming.
    [[nodiscard]] float loudness(int channel) const {
        const Channel& state = channels.at(channel);
        return state.playing && !state.paused ? state.volume : 0;
    }

    // One more than there are channels, since they are numbered from 1 and indexed by that number.
    std::array<Channel, Audio::kChannels + 1> channels;
};

// An Audio of its own on the engine's clock, so that its mixer can be watched.
class AudioTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        audio.emplace(engine(), speaker);
        stage().onFrame([this] { audio->step(); });
    }

    Playback play(Audio::PlayParams params = {}) {
        return audio->play(stage(), audio->load("note"), std::move(params));
    }

    Loudspeaker speaker;
    // Declared after the speaker, so that it is destroyed before the mixer that it was given.
    std::optional<Audio> audio;
};

TEST_F(AudioTest, CompletesOnceWhenItsTimeIsUpNotCountingPauses) {
    // Loops count the repeats after the first playing, so two make 1 + 2 = 3 seconds. A duration
    // cuts a sound short but does not stretch it: 5s leaves a one-second sound at 1s unless it
    // loops.
    const std::pair<Audio::PlayParams, Duration> cases[] = {
        {{}, 1s},
        {{.loops = 2}, 3s},
        {{.duration = 400ms}, 400ms},
        {{.duration = 5s}, 1s},
        {{.loops = Audio::kLoopForever, .duration = 5s}, 5s}};
    for (auto [params, length] : cases) {
        int completions = 0;
        params.onComplete = [&] { ++completions; };
        const Playback playback = play(params);
        // The pause outlasts the one-second sounds, which would be over by the resume if it
        // counted.
        playback.pause();
        wait(2s);
        playback.resume();
        wait(length - kStep);
        EXPECT_TRUE(playback.playing()) << length.count();
        step();
        EXPECT_FALSE(playback) << length.count();
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(speaker.loudness(1), 0);
    }
}

TEST_F(AudioTest, HandsOutFreeChannelsAndAnOldHandleLeavesTheNextSoundAlone) {
    audio->reserveChannels(2);
    // Stopping the first sound completes it, and its completion starts another at half volume on
    // channel 3, the one just freed.
    const Playback first = play({.onComplete = [this] { play({.volume = 0.5F}); }});
    EXPECT_EQ(first.channel(), 3);
    for (int channel = 4; channel <= Audio::kChannels; ++channel) EXPECT_EQ(play().channel(), channel);
    EXPECT_FALSE(play());

    first.stop();
    // The handle's sound is over by now. Had this stop or the new volume reached the sound that
    // took its channel, the loudness would be 0 or 1 instead of 0.5.
    first.stop();
    first.setVolume(1);
    EXPECT_EQ(speaker.loudness(3), 0.5F);
    EXPECT_FALSE(audio->onChannel(0) || audio->onChannel(33));
}

TEST_F(AudioTest, FadesUnderTheSoundsAndTheMasterVolume) {
    const Playback music = play({.volume = 0.8F, .loops = Audio::kLoopForever, .fadeIn = 2s});
    EXPECT_EQ(speaker.loudness(1), 0);
    wait(1s);
    // Halfway through the fade: 0.8 × 0.5 = 0.4.
    EXPECT_NEAR(speaker.loudness(1), 0.4, 0.001);
    audio->setMasterVolume(0.5F);
    music.fadeOut(1s);
    wait(500ms);
    // The fade out starts from the half level reached so far, and is itself half done: 0.8 × 0.25
    // × 0.5 for the master volume = 0.1.
    EXPECT_NEAR(speaker.loudness(1), 0.1, 0.001);
    wait(500ms);
    EXPECT_FALSE(music);
}

TEST_F(AudioTest, ASuspendSilencesAllAndResumesOnlyWhatWasPlaying) {
    const Playback playing = play();
    play().pause();
    audio->setSuspended(true);
    play();
    EXPECT_EQ(speaker.loudness(1) + speaker.loudness(2) + speaker.loudness(3), 0);
    EXPECT_TRUE(playing.playing());
    audio->setSuspended(false);
    // The first sound and the one begun during the suspension are heard at full volume, 1 + 1; the
    // one paused by its own handle stays silent.
    EXPECT_EQ(speaker.loudness(1) + speaker.loudness(3), 2);
    EXPECT_EQ(speaker.loudness(2), 0);
}

TEST_F(AudioTest, ASoundIsSharedAndEndsWordlesslyWithItsOwner) {
    auto& node = stage().add<Group>();
    audio->play(node, audio->load("note"), {.onComplete = [] { ADD_FAILURE(); }});
    EXPECT_EQ(audio->load("note"), audio->load("note"));
    EXPECT_EQ(audio->loadedCount(), 1);
    node.remove();
    // The removed node can play nothing, and with no playback holding the sound it is unloaded
    // too.
    EXPECT_FALSE(audio->play(node, audio->load("note"), {}));
    EXPECT_EQ(speaker.loudness(1), 0);
    EXPECT_EQ(audio->loadedCount(), 0);

    EXPECT_FALSE(audio->play(stage(), audio->load("missing"), {}));
    expectError("cannot load the sound missing");
}

}  // namespace
}  // namespace kettle
