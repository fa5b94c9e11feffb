// kettle-tots: the game in a window.

#include <array>
#include <iostream>

#include "app/app.h"
#include "desktop/command_line.h"
#include "desktop/devices.h"
#include "desktop/folders.h"
#include "desktop/window/window_host.h"
#include "engine/engine.h"

namespace {

using namespace kettle;
using desktop::CommandLine;

constexpr std::array<CommandLine::Option, 4> kOptions{{
    {"--device", "NAME", "the device that the window stands in for"},
    {"--data", "DIR", "where the game keeps its files"},
    {"--panel", "NAME", "opens a debug panel; debug builds only"},
    {"--help", "", "this list"},
}};

// The exit status: a save that failed as the game ended, which the log names, is not a clean end.
int run(const CommandLine& options) {
    desktop::WindowHost host("Kettle Tots", options.value("--device").value_or("desktop"),
                             options.value("--data").value_or(desktop::defaultDataFolder()));
    const App app(host.platform(), {.panel = options.value("--panel")});
    host.run(app.engine());
    return app.engine().lostSavesAtExit() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const CommandLine options(kOptions, argc, argv);
        if (options.has("--help")) {
            std::cout << "Usage: kettle-tots [options]\n"
                      << options.help() << "Devices: " << desktop::deviceNames() << '\n';
            return 0;
        }
        return run(options);
    } catch (const std::exception& error) {
        std::cerr << "kettle-tots: " << error.what() << '\n';
        return 1;
    }
}
