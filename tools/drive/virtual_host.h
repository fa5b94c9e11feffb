#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/audio/silent_mixer.h"
#include "desktop/desktop_shell.h"
#include "desktop/stand_in_plugins.h"
#include "engine/input/events.h"
#include "engine/platform.h"

namespace kettle {
class Engine;
}
namespace kettle::desktop {
class GlGraphics;
}

namespace kettle::drive {

// A device without a screen or a loudspeaker, whose time passes only when it is told to.
class VirtualHost {
public:
    struct Options {
        std::string device = "desktop";
        std::string dataFolder;
        std::uint64_t seed = 1;
        std::int64_t epoch = 1'700'000'000;
        std::optional<std::string> trustedCertificates;
        int patienceMs = 2000;  // real time for a new request to finish before the next step
        Log::Sink log;
        const Disk* disk = nullptr;        // the machine's when null
        const Threads* threads = nullptr;  // the machine's when null
        // Whether saves and downloads' checks and saves end at the disk's own pace, as in the window;
        // otherwise each step waits for them, as on a disk that is never busy.
        bool diskPace = false;
    };

    // Throws for an unknown device or a data folder that cannot be made.
    explicit VirtualHost(const Options& options);
    ~VirtualHost();

    // For making the engine, which must go before this host does.
    [[nodiscard]] const Platform& platform() const { return platform_; }
    // Starts the app on that engine; `stop` tells it of its exit and lets go of it.
    void start(Engine& engine);
    void stop();

    [[nodiscard]] bool started() const { return engine_ != nullptr; }
    [[nodiscard]] Engine& engine() const { return *engine_; }
    [[nodiscard]] desktop::GlGraphics& graphics() const { return *graphics_; }
    [[nodiscard]] desktop::StandInPlugins& plugins() { return plugins_; }

    void step();
    // The nearest number of steps; what is over or short is made up for by the next wait.
    void wait(Duration time);
    // Moves the calendar alone.
    void skip(std::chrono::seconds time) { calendar_ += time; }
    [[nodiscard]] std::int64_t epochSeconds() const;

    // Each of these takes one step.
    void touch(Touch::Phase phase, Vec2 position);
    void key(const std::string& name);

    // Saves the screen as a PNG file; throws when it cannot.
    void shot(const std::string& path);

    // What the app has done to the outside so far: an array of objects, each with a `kind`.
    [[nodiscard]] Json& events() const { return *events_; }

    // When set, it is handed each step of the engine to run, for instance to time it.
    std::function<void(const Callback& step)> aroundStep;

private:
    struct Watch;

    std::unique_ptr<Json> events_;
    std::unique_ptr<desktop::GlGraphics> graphics_;
    desktop::SilentMixer mixer_;
    desktop::DesktopShell shell_;
    desktop::StandInPlugins plugins_;
    Platform platform_;
    std::int64_t epoch_;
    int patienceMs_;
    bool diskPace_;
    Duration calendar_ = 0ms;
    Duration owed_ = 0ms;
    Engine* engine_ = nullptr;
    std::unique_ptr<Watch> watch_;
    bool exited_ = false;
};

}  // namespace kettle::drive
