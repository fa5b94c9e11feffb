#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/owner.h"
#include "frame/lib_system_ui.h"
#include "services/services.h"
#include "world/key_back_handler.h"
#include "world/world.h"

namespace kettle {

class Group;
struct Frame;

namespace ads {
class AdManager;
}

// Brings the app up in its three stages, and owns the modules that last for the whole run.
class Startup : private Owner {
public:
    // The first stage; the others follow a moment later.
    Startup(Frame& frame, std::optional<std::string> panel);
    ~Startup() override;

    // In place of the one that is open: "manager", "remote_config" or a provider key.
    bool openPanel(std::string_view name);
    [[nodiscard]] World& world() { return world_; }
    [[nodiscard]] ads::AdManager& lib_ads() { return *lib_ads_; }

private:
    Group* makePanel(std::string_view name);
    void secondStage();
    void loadSession();
    void startNativeLayer();
    void EXECUTE_MAIN();

    Frame& frame_;
    std::optional<std::string> panel_;
    SystemUi systemUi_;
    Services services_{frame_};
    std::unique_ptr<ads::AdManager> lib_ads_;
    Handle<Group> openPanel_;
    World world_{frame_};
    std::optional<KeyBackHandler> keyBack_;
};

}  // namespace kettle
