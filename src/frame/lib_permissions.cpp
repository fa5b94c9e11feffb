/*
 * Answers from the permissions already granted where it can; otherwise it starts a request and
 * returns false at once. The user's answer arrives later in the callback, so a caller that gets
 * false has to carry on from the bus event.
 */
#include "frame/lib_permissions.h"

#include <algorithm>

#include "engine/io/bus.h"
#include "engine/io/json.h"
#include "engine/native/device.h"
#include "engine/native/shell.h"
#include "frame/frame.h"

namespace kettle {
namespace {

// From this level on, Android grants such permissions while the app runs; below it they come with
// the installation.
constexpr int kFirstApiLevelThatAsks = 23;
constexpr const char* kWriteStorage = "android.permission.WRITE_EXTERNAL_STORAGE";
constexpr const char* kStorageGroup = "Storage";

bool holds(const Shell::Permissions& granted, std::string_view permission) {
    return std::ranges::find(granted, permission) != granted.end();
}

}  // namespace

bool check_storage(const Frame& frame, Owner& owner) {
    Engine& engine = frame.engine;
    // An empty API level compares as less than a number, so an Android device of unknown level
    // also returns true.
    if (!engine.device().isAndroid() || engine.device().androidApiLevel < kFirstApiLevelThatAsks) return true;
    const Shell::Permissions granted = engine.shell().grantedPermissions();
    if (holds(granted, kWriteStorage) || holds(granted, kStorageGroup)) return true;

    Logger(frame, "LIB_PERMISSIONS")("asking for the storage permission");
    const PermissionRequest request{
        .appPermission = kWriteStorage,
        .urgency = "Critical",
        .rationaleTitle = "Write external storage required",
        .rationaleDescription =
            "This app needs to access your external storage to save image! Re-request now?",
        .settingsRedirectTitle = "Alert",
        .settingsRedirectDescription =
            "Without the ability to access external storage, this app can't function properly. "
            "Please grant write external storage within Settings."};
    // The callback outlives this call, so it captures the engine and not the frame. A refusal
    // dispatches nothing.
    engine.shell().requestPermission(owner, request, [&engine](const Shell::Permissions& answer) {
        if (holds(answer, kStorageGroup)) {
            engine.bus().dispatch({{"name", "gotStoragePermissionEvent"}, {"status", "approved"}});
        }
    });
    return false;
}

}  // namespace kettle
