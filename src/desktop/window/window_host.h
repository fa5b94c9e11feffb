#pragma once

#include <memory>
#include <string>

#include "desktop/desktop_shell.h"
#include "desktop/stand_in_plugins.h"
#include "desktop/window/end_signals.h"
#include "engine/platform.h"

namespace kettle {
class Engine;
}

namespace kettle::desktop {

class GlGraphics;
class Window;

// A device played by a window on the desktop, in real time.
class WindowHost {
public:
    // Throws, with one line for the user, when there is no such device, no data folder or no display.
    WindowHost(const char* title, const std::string& deviceName, const std::string& dataFolder);
    ~WindowHost();

    // For making the engine, which must go before this host does.
    [[nodiscard]] const Platform& platform() const { return platform_; }

    // Until the window is closed, the app asks to end or the system asks the program to.
    void run(Engine& engine);

private:
    EndSignals endSignals_;  // first, before the window opens
    Device device_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlGraphics> graphics_;
    std::unique_ptr<Mixer> mixer_;
    DesktopShell shell_{DesktopShell::Pages::Open};
    StandInPlugins plugins_;
    Platform platform_;
};

}  // namespace kettle::desktop
