// kettle-drive: the game on a virtual clock, off screen. Reads a command a line and answers each with a line
// of JSON.

#include <array>
#include <iostream>
#include <limits>

#include "desktop/command_line.h"
#include "desktop/folders.h"
#include "drive/driver.h"
#include "drive/words.h"

namespace {

using namespace kettle;
using desktop::CommandLine;

constexpr std::array<CommandLine::Option, 12> kOptions{{
    {"--device", "NAME", "the device to stand in for"},
    {"--data", "DIR", "the documents directory (default: a temporary one)"},
    {"--store", "NAME", "the store that the app is built for"},
    {"--freetime", "", "the kids edition of the amazon store"},
    {"--debug", "", "as a debug build"},
    {"--seed", "N", "of the random generator"},
    {"--epoch", "SECONDS", "where the calendar starts"},
    {"--set", "KEY=JSON", "overrides a setting; may be repeated"},
    {"--server", "HOST:PORT", "every host of the studio"},
    {"--ca", "FILE", "the certificates to trust"},
    {"--disk-pace", "", "saves and downloads' checks end at the disk's own pace, not within their step"},
    {"--help", "", "this list"},
}};

Launch launchFrom(const CommandLine& options) {
    Launch launch{.store = options.value("--store"),
                  .freetime = options.has("--freetime"),
                  .debug = options.has("--debug"),
                  .server = options.value("--server")};
    for (const std::string& setting : options.values("--set")) {
        // Splits at the first equals sign, so the JSON may hold more of them: a="x=y" gives the
        // key a and the value "x=y".
        const std::size_t equals = setting.find('=');
        if (equals == std::string::npos) throw std::invalid_argument("--set must be followed by KEY=JSON");
        launch.overrides.emplace_back(setting.substr(0, equals), setting.substr(equals + 1));
    }
    return launch;
}

drive::VirtualHost::Options hostFrom(const CommandLine& options, std::string dataFolder) {
    constexpr std::int64_t kLatestEpoch = 100'000'000'000;
    // The log goes to standard error, which keeps it out of the answers on standard output.
    drive::VirtualHost::Options host{.dataFolder = std::move(dataFolder),
                                     .trustedCertificates = options.value("--ca"),
                                     .log = [](std::string_view line) { std::cerr << line << '\n'; },
                                     .diskPace = options.has("--disk-pace")};
    // An option that was not given leaves the default from Options in place, as with the seed and
    // the epoch below.
    host.device = options.value("--device").value_or(host.device);
    if (const auto seed = options.value("--seed")) {
        // The type is named because 0 and the limit would deduce different ones. from_chars takes
        // no minus sign for an unsigned type, so -1 is refused and does not wrap round to a huge
        // seed.
        host.seed = drive::numberFrom<std::uint64_t>(*seed, 0, std::numeric_limits<std::uint64_t>::max());
    }
    if (const auto epoch = options.value("--epoch"))
        host.epoch = drive::numberFrom<std::int64_t>(*epoch, 0, kLatestEpoch);
    return host;
}

// The exit status: a save that failed as the game ended, which the log names, is not a clean end.
int run(const CommandLine& options) {
    // Declared before the driver so that it is destroyed after it and outlives the app that saves
    // there. It stays empty when --data names a folder.
    std::optional<desktop::TemporaryFolder> scratch;
    const auto data = options.value("--data");
    drive::Driver driver(hostFrom(options, data ? *data : scratch.emplace().path()), launchFrom(options));
    // std::endl flushes each answer, so that a program that waits for it before sending its next
    // command is not left hanging. A failed command gets its answer and the loop goes on until the
    // input ends.
    for (std::string line; std::getline(std::cin, line);) std::cout << driver.answer(line) << std::endl;
    return driver.quit() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const CommandLine options(kOptions, argc, argv);
        // Comes before `run`, so that asking for help builds neither host nor app.
        if (options.has("--help")) {
            std::cout << "Usage: kettle-drive [options] < commands\n" << options.help();
            return 0;
        }
        return run(options);
    } catch (const std::exception& error) {
        // Bad options and a host that cannot be made end here, with the same status as a failed
        // save.
        std::cerr << "kettle-drive: " << error.what() << '\n';
        return 1;
    }
}
