/*
 * Plays sounds on numbered channels and keeps the mixer in line with what the game asks for.
 * `Audio::play` starts a `Voice` as a task of its owner and notes it weakly under its channel; a
 * `Playback` handle reaches the voice for as long as it runs. `Audio::step` must be called
 * regularly, since it moves the fades and ends voices whose time is up. Master volume and
 * suspension sit in one `Output` that the voices refer to, so a change there is pushed to each
 * running voice.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <array>
#include <map>

#include "engine/audio/mixer.h"
#include "engine/core/errors.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "engine/time/clock.h"

namespace kettle {

struct LoadedSound {
    // The name as asked for, not the path found; `started` passes it on.
    std::string file;
    std::unique_ptr<Sound> sound;
};

namespace {

// Keeps a volume within 0 and 1: 1.7 gives 1, and -0.5 gives 0, as does a value that is not a
// number.
float audible(float volume) {
    return volume > 0 ? std::min(volume, 1.0F) : 0;
}

// What all channels share.
struct Output {
    Engine& engine;
    Mixer& mixer;
    float masterVolume = 1;
    bool suspended = false;
};

// A straight change of loudness. It runs on during a pause, so paused music comes back at its full volume.
struct Fade {
    float from;
    float to;
    Duration start;
    Duration time;

    [[nodiscard]] bool over(Duration now) const { return reached(now - start, time); }
    // A fade from 0 to 1 that starts at 2 s and takes 500 ms stands at 0.4 at 2.2 s. Once over, it
    // stays at `to`.
    [[nodiscard]] float level(Duration now) const {
        return over(now) ? to : from + (to - from) * static_cast<float>((now - start) / time);
    }
};

// A sound of 3 s with 2 loops lasts 9 s, or 5 s if `duration` says so. Any negative count of loops
// runs until `duration`, if there is one.
Duration playingTime(const Sound& sound, const Audio::PlayParams& params) {
    const Duration whole = params.loops < 0 ? kForever : sound.length() * (params.loops + 1.0);
    return std::min(whole, params.duration.value_or(kForever));
}

// One sound on one channel.
class Voice : public Task {
public:
    Voice(const Output& output, int channel, SoundRef sound, Audio::PlayParams params)
        : Task(Kind::Playback),
          output_(output),
          channel_(channel),
          sound_(std::move(sound)),
          remaining_(playingTime(*sound_->sound, params)),
          volume_(audible(params.volume)),
          fade_{.from = 0, .to = 1, .start = now(), .time = params.fadeIn},
          onComplete_(std::move(params.onComplete)) {
        // The volume goes out before the sound starts, so a fade-in does not open with a loud
        // moment. The pause follows the start, which holds back a voice begun while the app is
        // suspended.
        sendVolume();
        output_.mixer.play(channel_, *sound_->sound, std::max(params.loops, Audio::kLoopForever));
        sendPaused();
    }

    [[nodiscard]] int channel() const { return channel_; }
    [[nodiscard]] bool paused() const { return paused_; }

    // A stop and a natural end both come through here, so `onComplete` hears of either. The voice
    // is ended before the callback is called.
    void cancel() override {
        end();
        guarded(output_.engine, onComplete_);
    }

    void setPaused(bool paused) override {
        paused_ = paused;
        sendPaused();
    }

    void setVolume(float volume) {
        volume_ = audible(volume);
        sendVolume();
    }

    void fadeOut(Duration time) {
        // Starts from the present level, so a fade-out that cuts into a fade-in at 0.4 goes down
        // from 0.4 without a jump.
        fade_ = {.from = fade_.level(now()), .to = 0, .start = now(), .time = time};
    }

    void step() {
        // The reckoning moves on even while paused; otherwise the whole pause would be taken off
        // at the first step after it.
        const Duration passed = now() - std::exchange(reckonedTo_, now());
        if (!paused_) remaining_ -= passed;
        // A fade-in aims at 1, so a target of 0 marks a fade-out. It ends the voice even during a
        // pause.
        const bool fadedOut = fade_.to == 0 && fade_.over(now());
        if (fadedOut || reached(0ms, remaining_)) {
            cancel();
        } else {
            sendVolume();
        }
    }

    void sendPaused() const { output_.mixer.setPaused(channel_, paused_ || output_.suspended); }

    void sendVolume() {
        const float volume = output_.masterVolume * volume_ * fade_.level(now());
        // The mixer hears only of changes. `sentVolume_` starts empty, which differs from any
        // number, so the first volume is always sent.
        if (std::exchange(sentVolume_, volume) != volume) output_.mixer.setVolume(channel_, volume);
    }

private:
    void onEnd() override {
        // The mixer lets go of the channel before the sound, which this voice may be the last to
        // hold, is released.
        output_.mixer.stop(channel_);
        sound_.reset();
    }

    [[nodiscard]] Duration now() const { return output_.engine.clock().now(); }

    const Output& output_;
    int channel_;
    SoundRef sound_;
    Duration remaining_;
    Duration reckonedTo_ = now();
    float volume_;
    std::optional<float> sentVolume_;
    Fade fade_;
    Callback onComplete_;
    bool paused_ = false;
};

}  // namespace

int Playback::channel() const {
    const auto* voice = get<Voice>();
    return voice != nullptr ? voice->channel() : 0;
}

bool Playback::playing() const {
    // A voice that is over is not paused either, so the handle itself must be checked too.
    return *this && !paused();
}

bool Playback::paused() const {
    const auto* voice = get<Voice>();
    return voice != nullptr && voice->paused();
}

void Playback::setVolume(float volume) const {
    if (auto* voice = get<Voice>()) voice->setVolume(volume);
}

void Playback::fadeOut(Duration time) const {
    if (auto* voice = get<Voice>()) voice->fadeOut(time);
}

struct Audio::State {
    template <class Action>
    void forEachVoice(Action action) {
        // A completion callback may play a new sound during this walk. That only fills a slot of
        // the fixed array, and one on a later channel is visited in the same walk.
        for (const auto& channel : channels) {
            if (const auto voice = running(channel)) std::invoke(action, *voice);
        }
    }

    Output output;
    // Channel 1 is in slot 0. The pointers are weak, so noting a voice here does not keep it
    // alive.
    std::array<std::weak_ptr<Voice>, kChannels> channels;
    std::map<std::string, std::weak_ptr<const LoadedSound>> loaded;
    int reserved = 0;
    MixMode mixMode = MixMode::Solo;
};

Audio::Audio(Engine& engine, Mixer& mixer)
    : state_(std::make_unique<State>(State{.output = {engine, mixer}})) {}

Audio::~Audio() = default;

SoundRef Audio::load(const std::string& file) {
    // Makes an empty entry for a new name. A failed load leaves it empty, so the next call tries,
    // and reports, again.
    auto& entry = state_->loaded[file];
    if (SoundRef shared = entry.lock()) return shared;

    const Output& output = state_->output;
    const auto path = output.engine.files().pathFor(file, Directory::Resources);
    std::unique_ptr<Sound> sound = path ? output.mixer.load(*path) : nullptr;
    if (!sound) {
        output.engine.errors().report("cannot load the sound " + file);
        return nullptr;
    }
    auto loaded = std::make_shared<const LoadedSound>(LoadedSound{file, std::move(sound)});
    entry = loaded;
    return loaded;
}

Playback Audio::play(Owner& owner, const SoundRef& sound, PlayParams params) {
    const int channel = findFreeChannel();
    // A refused sound never becomes a voice, so its `onComplete` is not called.
    if (!sound || channel == 0 || !owner.alive()) return {};
    const auto voice = owner.start<Voice>(state_->output, channel, sound, std::move(params));
    state_->channels.at(channel - 1) = voice;
    // Told only after the channel is noted, so a listener can already find the voice with
    // `onChannel`.
    started.emit(sound->file);
    return Playback(voice);
}

int Audio::findFreeChannel() const {
    // With 4 reserved the search begins at 5; with all 32 reserved it finds nothing. A paused
    // voice still holds its channel.
    for (int channel = state_->reserved + 1; channel <= kChannels; ++channel) {
        if (!onChannel(channel)) return channel;
    }
    return 0;
}

// Sounds already on those channels play on, and `onChannel` still finds them.
void Audio::reserveChannels(int count) {
    state_->reserved = std::clamp(count, 0, kChannels);
}

Playback Audio::onChannel(int channel) const {
    return channel >= 1 && channel <= kChannels ? Playback(state_->channels.at(channel - 1)) : Playback();
}

void Audio::pauseAll() {
    state_->forEachVoice([](Voice& voice) { voice.setPaused(true); });
}

// Also resumes voices that were paused one by one through their handles.
void Audio::resumeAll() {
    state_->forEachVoice([](Voice& voice) { voice.setPaused(false); });
}

void Audio::setMasterVolume(float volume) {
    state_->output.masterVolume = audible(volume);
    // Sent at once rather than at the next step.
    state_->forEachVoice(&Voice::sendVolume);
}

float Audio::masterVolume() const {
    return state_->output.masterVolume;
}

void Audio::setMixMode(MixMode mode) {
    state_->mixMode = mode;
}

Audio::MixMode Audio::mixMode() const {
    return state_->mixMode;
}

void Audio::step() {
    state_->forEachVoice(&Voice::step);
}

void Audio::setSuspended(bool suspended) {
    state_->output.suspended = suspended;
    state_->forEachVoice(&Voice::sendPaused);
}

int Audio::loadedCount() const {
    // Released sounds leave their names in the map, so only entries still held by someone count.
    return static_cast<int>(
        std::ranges::count_if(state_->loaded, [](const auto& entry) { return !entry.second.expired(); }));
}

}  // namespace kettle
