#include "desktop/window/window_host.h"

#include <algorithm>
#include <iostream>
#include <random>
#include <thread>

#include "desktop/alert_view.h"
#include "desktop/audio/sdl_mixer.h"
#include "desktop/devices.h"
#include "desktop/folders.h"
#include "desktop/graphics/gl_graphics.h"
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

WindowHost::WindowHost(const char* title, const std::string& deviceName, const std::string& dataFolder)
    : endSignals_(systemThreads()),
      device_(prepare(deviceName, dataFolder)),
      window_(std::make_unique<Window>(title, device_)),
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
                .log = [](std::string_view line) { std::cerr << line << '\n'; }} {}

WindowHost::~WindowHost() = default;

void WindowHost::run(Engine& engine) {
    const AlertView alerts(engine);
    engine.send(SystemEvent::Start);

    DrawList shown;
    DrawList next;
    auto due = WallClock::now();
    while (!window_->closed() && !shell_.exitRequested() && !EndSignals::arrived()) {
        window_->pollEvents(engine);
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

}  // namespace kettle::desktop
