// kettle-tots: the game in a window.

#include <array>
#include <cstdlib>
#include <iostream>

#include "app/app.h"
#include "desktop/command_line.h"
#include "desktop/devices.h"
#include "desktop/folders.h"
#include "desktop/window/error_output.h"
#include "desktop/window/standard_files.h"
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

// The very first thing that the program does, before the libraries' own start: the dynamic linker runs the
// program's pre-initialisers before any library's initialisers.
void openStandardFilesFirst(int /*argc*/, char** /*argv*/, char** /*environment*/) {
    desktop::openClosedStandardFiles();
}
[[gnu::section(".preinit_array"), gnu::used]] void (*const kFirst)(int, char**,
                                                                   char**) = openStandardFilesFirst;

// The exit status: a save that failed as the game ended, which the log names, is not a clean end.
int run(const CommandLine& options, desktop::ErrorOutput& errors) {
    desktop::WindowHost host("Kettle Tots", options.value("--device").value_or("desktop"),
                             options.value("--data").value_or(desktop::defaultDataFolder()), errors);
    const App app(host.platform(), {.panel = options.value("--panel")});
    host.run(app.engine());
    const int status = app.engine().lostSavesAtExit() ? 1 : 0;
    // The game has ended and its saves are on the disk. What is left lived on the display, and would be taken
    // down through the connection to it, which has gone.
    if (desktop::WindowHost::displayLost()) std::_Exit(status);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    desktop::ErrorOutput errors;
    try {
        const CommandLine options(kOptions, argc, argv);
        if (options.has("--help")) {
            std::cout << "Usage: kettle-tots [options]\n"
                      << options.help() << "Devices: " << desktop::deviceNames() << '\n';
            return 0;
        }
        return run(options, errors);
    } catch (const std::exception& error) {
        errors.write(std::string("kettle-tots: ") + error.what());
        return 1;
    }
}
