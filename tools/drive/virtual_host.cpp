/*
 * Gives the engine a platform to be built on and passes time for it in whole steps. Waits, touches
 * and keys all go through `step`, which moves the calendar, settles requests before the engine's
 * step and files after it, and passes on an exit that the app asks for. `start` must come before
 * anything that uses the engine, and after `stop` there is none. The shell, the plugins and Watch
 * add to one shared list of events.
 */
#include "drive/virtual_host.h"

#include <fstream>
#include <stdexcept>

#include "desktop/alert_view.h"
#include "desktop/devices.h"
#include "desktop/folders.h"
#include "desktop/graphics/gl_graphics.h"
#include "desktop/graphics/picture_files.h"
#include "engine/audio/audio.h"
#include "engine/core/errors.h"
#include "engine/display/display.h"
#include "engine/display/group.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/io/bus.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/io/json.h"

namespace kettle::drive {

// Notes what goes on inside the engine.
struct VirtualHost::Watch : Owner {
    Watch(Engine& engine, Json& events) : Owner(engine), alerts(engine) {
        // The listener outlives this call, so it copies the pointers to the kind and key, which
        // are string literals. The list is held by reference and must outlive the Watch.
        const auto note = [&events](const char* kind, const char* key) {
            return [&events, kind, key](const auto& what) {
                events.push_back({{"kind", kind}, {key, what}});
            };
        };
        engine.bus().dispatched.connect(*this, note("bus", "event"));
        engine.audio().started.connect(*this, note("sound", "file"));
        engine.errors().noticed.connect(*this, note("error", "message"));
    }

    desktop::AlertView alerts;
};

// `platform_` is built from members declared before it, so their order in the class matters. Its
// calendar reads `epoch_` and `calendar_`, which are set later, so nothing may ask for the time
// until the constructor is done.
VirtualHost::VirtualHost(const Options& options)
    : events_(std::make_unique<Json>(Json::array())),
      graphics_(std::make_unique<desktop::GlGraphics>(desktop::resourceFolder())),
      shell_(desktop::DesktopShell::Pages::OnlyNote,
             [this](Json entry) { events_->push_back(std::move(entry)); }),
      plugins_(options.seed, [this](Json entry) { events_->push_back(std::move(entry)); }),
      platform_{.device = desktop::deviceNamed(options.device),
                .resourceDirectory = desktop::resourceFolder(),
                .documentsDirectory = options.dataFolder,
                .trustedCertificates = options.trustedCertificates,
                .graphics = *graphics_,
                .mixer = mixer_,
                .shell = shell_,
                .plugins = plugins_,
                .calendar = [this] { return epochSeconds(); },
                .seed = options.seed,
                .log = options.log,
                .disk = options.disk != nullptr ? *options.disk : systemDisk(),
                .threads = options.threads != nullptr ? *options.threads : systemThreads()},
      epoch_(options.epoch),
      patienceMs_(options.patienceMs),
      diskPace_(options.diskPace) {
    desktop::requireFolder(options.dataFolder);
}

// Defaulted here because a unique_ptr needs the complete type to delete it, and the header only
// declares Watch.
VirtualHost::~VirtualHost() = default;

void VirtualHost::start(Engine& engine) {
    engine_ = &engine;
    // Connected before Start is sent, so that what happens during the start is noted too.
    watch_ = std::make_unique<Watch>(engine, *events_);
    engine.send(SystemEvent::Start);
}

void VirtualHost::stop() {
    // `exited_` lets Exit be sent once, whether the app asked for it during a step or `stop` is
    // called twice.
    if (engine_ != nullptr && !std::exchange(exited_, true)) engine_->send(SystemEvent::Exit);
    watch_.reset();
    engine_ = nullptr;
}

void VirtualHost::step() {
    calendar_ += kStep;
    if (exited_) return;
    engine_->http().settle(patienceMs_, !diskPace_);
    if (aroundStep) {
        aroundStep([this] { engine_->step(); });
    } else {
        engine_->step();
    }
    // As a disk would that is never busy: what a reader of the folder finds is what the game has saved.
    if (!diskPace_) engine_->files().settle();
    if (shell_.exitRequested()) {
        exited_ = true;
        engine_->send(SystemEvent::Exit);
    }
}

void VirtualHost::wait(Duration time) {
    // Stays within half a step of the time asked for. With steps of 16.67 ms, three waits of 20 ms
    // take one, one and two steps: 3.33 and then 6.67 ms are carried over, and the third wait ends
    // 6.67 ms ahead.
    for (owed_ += time; owed_ >= kStep / 2; owed_ -= kStep) step();
}

// Half a step is added before rounding down, so a sum of 999.9 ms still counts as one second.
std::int64_t VirtualHost::epochSeconds() const {
    // Sixty steps are a second, whatever their sum has been rounded to.
    return epoch_ + std::chrono::floor<std::chrono::seconds>(calendar_ + kStep / 2).count();
}

void VirtualHost::touch(Touch::Phase phase, Vec2 position) {
    // A suspended engine gets no input, but the step is taken all the same.
    if (!engine_->suspended()) engine_->input().touch(phase, position);
    step();
}

void VirtualHost::key(const std::string& name) {
    if (!engine_->suspended()) {
        engine_->input().key({Key::Phase::Down, name});
        engine_->input().key({Key::Phase::Up, name});
    }
    step();
}

void VirtualHost::shot(const std::string& path) {
    const Display& display = engine_->display();
    const auto png = desktop::encodePng(display.capture(display.root()));
    std::ofstream file(path, std::ios::binary);
    // The flush brings out a failed write while it can still be reported; the destructor would
    // swallow it.
    if (!png || !(file << *png).flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace kettle::drive
