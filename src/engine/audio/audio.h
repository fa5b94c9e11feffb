#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/signal.h"

namespace kettle {

class Mixer;

// A sound file in memory, shared by all who loaded it and released with the last. Null plays as silence.
struct LoadedSound;
using SoundRef = std::shared_ptr<const LoadedSound>;

// A handle to one sound on one channel: true while it plays or is paused. `pause` and `resume` act on it, and
// `cancel` stops it. It never touches a later sound that has been given the same channel.
class Playback : public TaskHandle {
public:
    using TaskHandle::TaskHandle;

    // From 1; 0 once it is over.
    [[nodiscard]] int channel() const;
    [[nodiscard]] bool playing() const;
    [[nodiscard]] bool paused() const;

    void stop() const { cancel(); }
    void setVolume(float volume) const;
    // Stops when the fade is over.
    void fadeOut(Duration time) const;
};

// Sounds on 32 numbered channels.
class Audio {
public:
    static constexpr int kChannels = 32;
    static constexpr int kLoopForever = -1;

    enum class MixMode { Solo, Ambient };

    struct PlayParams {
        float volume = 1;
        int loops = 0;                     // extra repetitions
        std::optional<Duration> duration;  // cuts the sound off
        Duration fadeIn = 0ms;
        Callback onComplete;  // when it has played out or is stopped, but not when its owner goes
    };

    Audio(Engine& engine, Mixer& mixer);
    ~Audio();

    // From the resources. A file that cannot be loaded is reported and gives null.
    SoundRef load(const std::string& file);
    // On the lowest free channel. With none free, or without a sound, the handle is false.
    Playback play(Owner& owner, const SoundRef& sound, PlayParams params);

    // The lowest channel that `play` would take, or 0.
    [[nodiscard]] int findFreeChannel() const;
    // Keeps the first `count` channels from being handed out.
    void reserveChannels(int count);
    // What is on that channel now.
    [[nodiscard]] Playback onChannel(int channel) const;

    void pauseAll();
    void resumeAll();
    void setMasterVolume(float volume);
    [[nodiscard]] float masterVolume() const;
    void setMixMode(MixMode mode);
    [[nodiscard]] MixMode mixMode() const;

    void step();
    // Silences everything while the app is suspended, without changing what counts as paused.
    void setSuspended(bool suspended);
    [[nodiscard]] int loadedCount() const;

    // Hears the file, as it was asked for, of every sound that starts.
    Signal<void(const std::string&)> started;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace kettle
