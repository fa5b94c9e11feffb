/*
 * Turns a press of the back key into one action that suits the scene. An open recipe is hidden at
 * once; otherwise a short timer runs first. What follows depends on the scene that was current at
 * the press: asking to exit, going home, calling the scene's own listener or going to the
 * playroom.
 */
#include "world/key_back_handler.h"

#include "engine/native/alerts.h"
#include "engine/native/device.h"
#include "engine/native/shell.h"
#include "engine/scenes/scene_manager.h"
#include "frame/frame.h"
#include "world/navigation.h"
#include "world/recipe.h"
#include "world/scene_names.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr Duration kDelay = 200ms;

}  // namespace

KeyBackHandler::KeyBackHandler(World& world) : Owner(world.engine), world_(world) {
    onKey([this](const Key& key) { return handle(key); });
}

bool KeyBackHandler::handle(const Key& key) {
    if (world_.frame.KEY_EVENT_BLOCKED) {
        Logger(world_.frame, "MAIN", Logger::Form::Plain)("KEY_EVENT_BLOCKED");
        return false;
    }
    if (world_.any_button_used) return true;
    if (!isBack(key)) return false;

    if (world_.recipe) {
        world_.recipe->hide();
    } else {
        // A second press within the delay restarts the wait, so two quick presses lead to one
        // action.
        pending_.cancel();
        pending_ = after(kDelay, [this, sceneName = engine().scenes().current()] { actFor(sceneName); });
    }
    return true;
}

bool KeyBackHandler::isBack(const Key& key) const {
    // Only the press counts; a release is never taken for the back key.
    if (!key.down()) return false;
    if (key.keyName == "deleteBack") return true;
    const Device& device = engine().device();
    if (device.isSimulator()) return key.keyName == "back" || key.keyName == "q";
    return key.keyName == "back" && (device.platformName == "Android" || device.platformName == "WinPhone");
}

// The name is that of the scene in which the key was pressed; another may have come since.
void KeyBackHandler::actFor(const std::string& sceneName) {
    if (sceneName == scene::kHome) return askToExit();
    if (sceneName == scene::kPlayroom) return goHome(world_);

    const SceneManager& scenes = engine().scenes();
    // The listener is sought in the scene that is current now, not in the one named by the press.
    // A scene that is no listener makes the cast null, which leads to the playroom.
    if (auto* listener = dynamic_cast<BackButtonListener*>(scenes.scene(scenes.current()))) {
        listener->onBackButtonPressed();
    } else {
        goToPlayroom(world_);
    }
}

void KeyBackHandler::askToExit() {
    engine().alerts().show(*this, {"Confirmation", "Do you really want to exit?", {"Yes", "No"}},
                           [this](std::optional<int> button) {
                               if (button == 1) engine().shell().requestExit();
                           });
}

}  // namespace kettle
