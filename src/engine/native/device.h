#pragma once

#include <optional>
#include <string>

#include "engine/core/geometry.h"

namespace kettle {

struct Insets {
    float top = 0;
    float left = 0;
    float bottom = 0;
    float right = 0;
};

// What the app can learn about the machine it runs on.
struct Device {
    enum class System { Simulator, Android, Ios };

    System system = System::Simulator;
    int pixelWidth = 0;
    int pixelHeight = 0;
    Insets safeAreaInsets;     // content units
    std::string platformName;  // "Android", "iPhone OS", "Linux"
    std::string platformVersion;
    std::string model;
    std::string name;
    std::string deviceId;
    std::string architecture;
    std::optional<int> androidApiLevel;
    std::optional<Vec2> androidDisplayDpi;
    // What iOS tells an app about its advertising and about its vendor.
    std::string iosAdvertisingId;
    bool iosAdvertisingTrackingEnabled = false;
    std::string iosVendorId;

    [[nodiscard]] bool isSimulator() const { return system == System::Simulator; }
    [[nodiscard]] bool isAndroid() const { return system == System::Android; }
    [[nodiscard]] bool isIos() const { return system == System::Ios; }
};

}  // namespace kettle
