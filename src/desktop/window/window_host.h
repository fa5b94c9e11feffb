#pragma once

#include <memory>
#include <string>

#include "desktop/desktop_shell.h"
#include "desktop/stand_in_plugins.h"
#include "desktop/window/display_loss.h"
#include "desktop/window/end_signals.h"
#include "engine/platform.h"

namespace kettle {
class Engine;
}

namespace kettle::desktop {

class ErrorOutput;
class GlGraphics;
class Window;

// A device played by a window on the desktop, in real time.
class WindowHost {
public:
    // Throws, with one line for the user, when there is no such device, no data folder or no display.
    // The game's log goes to `errors`.
    WindowHost(const char* title, const std::string& deviceName, const std::string& dataFolder,
               ErrorOutput& errors);
    ~WindowHost();

    // For making the engine, which must go before this host does.
    [[nodiscard]] const Platform& platform() const { return platform_; }

    // Until the window is closed, the app asks to end, the system asks the program to, or the display goes.
    void run(Engine& engine);
    // Whether the display has gone. The program must then end without taking this host down, which would
    // speak to the display.
    [[nodiscard]] static bool displayLost() { return DisplayLoss::happened(); }

private:
    [[nodiscard]] bool endAsked() const;

    EndSignals endSignals_;  // first, before the window opens
    Device device_;
    std::unique_ptr<Window> window_;
    DisplayLoss displayLoss_;
    std::unique_ptr<GlGraphics> graphics_;
    std::unique_ptr<Mixer> mixer_;
    DesktopShell shell_{DesktopShell::Pages::Open};
    StandInPlugins plugins_;
    Platform platform_;
};

}  // namespace kettle::desktop
