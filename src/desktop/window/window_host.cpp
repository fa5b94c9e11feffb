#include "desktop/window/window_host.h"

#include <algorithm>
#include <random>
#include <thread>

#include "desktop/alert_view.h"
#include "desktop/audio/sdl_mixer.h"
#include "desktop/devices.h"
#include "desktop/folders.h"
#include "desktop/graphics/gl_context.h"
#include "desktop/graphics/gl_graphics.h"
#include "desktop/window/error_output.h"
#include "desktop/window/window.h"
#include "engine/core/workers.h"
#include "engine/display/display.h"
#include "engine/display/draw_list.h"
#include "engine/engine.h"

namespace kettle::desktop {
namespace {

using WallClock = std::chrono::steady_clock;

constexpr auto kStepTime = std::chrono::duration_cast<WallClock::duration>(kStep);
// A machine slower than this plays in slow motion rather than never drawing.
constexpr int kMostStepsPerFrame = 4;

std::uint64_t freshSeed() {
    std::random_device device;
    return std::uniform_int_distribution<std::uint64_t>()(device);
}

std::int64_t epochSeconds() {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

Device prepare(const std::string& deviceName, const std::string& dataFolder) {
    Device device = deviceNamed(deviceName);
    requireFolder(dataFolder);
    return device;
}

}  // namespace

WindowHost::WindowHost(const char* title, const std::string& deviceName, const std::string& dataFolder,
                       ErrorOutput& errors)
    : endSignals_(systemThreads()),
      device_(prepare(deviceName, dataFolder)),
      window_(std::make_unique<Window>(title, device_)),
      displayLoss_(window_->context()->window()),
      graphics_(std::make_unique<GlGraphics>(resourceFolder(), window_->context())),
      mixer_(openMixer()),
      plugins_(freshSeed()),
      platform_{.device = device_,
                .resourceDirectory = resourceFolder(),
                .documentsDirectory = dataFolder,
                .graphics = *graphics_,
                .mixer = *mixer_,
                .shell = shell_,
                .plugins = plugins_,
                .calendar = epochSeconds,
                .seed = freshSeed(),
                .log = [&errors](std::string_view line) { errors.write(line); }} {}

WindowHost::~WindowHost() = default;

void WindowHost::run(Engine& engine) {
    const AlertView alerts(engine);
    engine.send(SystemEvent::Start);

    DrawList shown;
    DrawList next;
    auto due = WallClock::now();
    while (!endAsked()) {
        window_->pollEvents(engine);
        // An end may have come with the events, or while they were taken, and a suspended game would wait for
        // the next ones before it looked again. Nor does a window whose display has gone draw once more.
        if (endAsked()) break;
        if (engine.suspended()) {
            Window::waitForEvent(endSignals_.longestWait());
            due = WallClock::now();
            continue;
        }

        const auto now = WallClock::now();
        due = std::max(due, now - (kMostStepsPerFrame - 1) * kStepTime);
        for (; due <= now; due += kStepTime) engine.step();

        engine.display().paint(next);
        if (window_->takeDamage() || next != shown) {
            std::swap(shown, next);
            window_->present(*graphics_, shown);
        }
        std::this_thread::sleep_until(due);
    }
    engine.send(SystemEvent::Exit);
}

// A display that goes is noted as an end signal is.
bool WindowHost::endAsked() const {
    return window_->closed() || shell_.exitRequested() || EndSignals::arrived();
}

}  // namespace kettle::desktop
