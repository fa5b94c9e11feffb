/*
 * Turns a name into a full device description by looking it up in a fixed table. A row holds only
 * what differs between models; the rest, such as the platform's name, the architecture and the
 * identifiers, is worked out from the row's system and name. The same table supplies the list of
 * names for the error message, so a new row shows up there by itself.
 */
#include "desktop/devices.h"

#include <array>
#include <stdexcept>

namespace kettle::desktop {
namespace {

struct Model {
    std::string_view name;
    Device::System system;
    int pixelWidth;
    int pixelHeight;
    const char* model;
    const char* version;
    std::optional<int> apiLevel;
    float dotsPerInch = 0;
    Insets insets;
};

using enum Device::System;
// Rows are filled by position, so the iPhone's has to give an empty API level and a density of 0
// to reach its insets.
constexpr std::array kModels{
    Model{"desktop", Simulator, 720, 1280, "Desktop", "1"},
    Model{"android", Android, 720, 1600, "Phone", "11", 30, 320},
    Model{"android-old", Android, 480, 800, "Phone", "4.4", 19, 240},
    Model{"tablet", Android, 1200, 1500, "Tablet", "11", 30, 213},
    Model{"iphone", Ios, 750, 1624, "iPhone", "16.0", {}, 0, {.top = 19, .bottom = 15}},
    Model{"ipad", Ios, 768, 1024, "iPad", "16.0"},
};

const char* platformName(Device::System system) {
    return system == Android ? "Android" : system == Ios ? "iPhone OS" : "Linux";
}

}  // namespace

Device deviceNamed(std::string_view name) {
    for (const Model& model : kModels) {
        // The match is exact, case included: "ipad" is found, "iPad" is not.
        if (model.name != name) continue;
        Device device{.system = model.system,
                      .pixelWidth = model.pixelWidth,
                      .pixelHeight = model.pixelHeight,
                      .safeAreaInsets = model.insets,
                      .platformName = platformName(model.system),
                      .platformVersion = model.version,
                      .model = model.model,
                      .name = std::string(name),
                      .deviceId = "stand-in-" + std::string(name),
                      .architecture = model.system == Simulator ? "x86_64" : "arm64",
                      .androidApiLevel = model.apiLevel};
        // One density serves both axes.
        if (device.isAndroid()) device.androidDisplayDpi = Vec2{model.dotsPerInch, model.dotsPerInch};
        if (device.isIos()) {
            // Built from the name, the identifiers are the same on every run and differ between
            // models.
            device.iosAdvertisingId = "stand-in-advertising-" + std::string(name);
            device.iosVendorId = "stand-in-vendor-" + std::string(name);
        }
        return device;
    }
    throw std::invalid_argument("unknown device: " + std::string(name) + " (there are " + deviceNames() +
                                ")");
}

std::string deviceNames() {
    std::string names;
    for (const Model& model : kModels) names.append(names.empty() ? "" : ", ").append(model.name);
    return names;
}

}  // namespace kettle::desktop
