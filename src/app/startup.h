#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/owner.h"
#include "frame/lib_system_ui.h"
#include "services/services.h"
#include "world/key_back_handler.h"
#include "world/world.h"

namespace kettle {

struct Frame;

// Brings the app up in its three stages, and owns the modules that last for the whole run.
class Startup : private Owner {
public:
    // The first stage; the others follow a moment later.
    Startup(Frame& frame, std::optional<std::string> panel);
    ~Startup() override;

    bool openPanel(std::string_view name);
    [[nodiscard]] World& world() { return world_; }

private:
    void secondStage();
    void loadSession();
    void startNativeLayer();
    void EXECUTE_MAIN();

    Frame& frame_;
    std::optional<std::string> panel_;
    SystemUi systemUi_;
    Services services_{frame_};
    World world_{frame_};
    std::optional<KeyBackHandler> keyBack_;
};

}  // namespace kettle
