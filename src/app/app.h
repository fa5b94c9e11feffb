#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kettle {

class Engine;
class Startup;
struct Frame;
struct Platform;

// How one run differs from what the build was made for.
struct Launch {
    std::optional<std::string> store;
    bool freetime = false;
    bool debug = false;
    std::vector<std::pair<std::string, std::string>> overrides;  // a setting's key and its JSON text
    std::optional<std::string> server;                           // HOST:PORT for every host of the studio
    std::optional<std::string> panel;                            // a debug panel to open after start-up
};

// The whole game on its engine. The host steps the engine and sends it the system's events.
class App {
public:
    // Throws std::invalid_argument, with one line for the user, when the launch makes no sense.
    App(const Platform& platform, const Launch& launch);
    ~App();

    [[nodiscard]] Engine& engine() const { return *engine_; }
    [[nodiscard]] Frame& frame() const { return *frame_; }
    [[nodiscard]] Startup& startup() const { return *startup_; }

    // False when there is no debug panel of that name.
    bool openPanel(std::string_view name);

private:
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Frame> frame_;
    std::unique_ptr<Startup> startup_;
};

}  // namespace kettle
