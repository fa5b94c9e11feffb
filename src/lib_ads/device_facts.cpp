/*
 * Puts the build's versions into a query string and works out the screen's size in content units.
 */
#include "lib_ads/device_facts.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/display/display.h"
#include "engine/native/device.h"
#include "frame/config.h"
#include "frame/frame.h"

namespace kettle::ads {

std::string versionQuery(const Frame& frame) {
    // Begins with neither "?" nor "&", so whoever joins it to an address must supply that.
    std::string query =
        fmt::format("app_version={}&app_version_string={}&build={}", frame.nilopa_settings.app_version,
                    config::metadata.appVersion, config::metadata.build);
    if (const std::optional<int> level = frame.engine.device().androidApiLevel)
        query += fmt::format("&api={}", *level);
    return query;
}

ScreenMeasures measureScreen(const Frame& frame) {
    const Device& device = frame.engine.device();
    const Vec2 content = frame.engine.display().contentSize();
    const double across = device.pixelWidth;
    const double down = device.pixelHeight;
    // The side that goes beyond the content area is scaled up from the pixels. With content of 320
    // x 480 on 1080 x 2400 pixels, the height is 2400 * 320 / 1080, about 711, and the width stays
    // 320, since 1080 * 480 / 2400 is only 216.
    const double height = std::max<double>(content.y, down * content.x / across);
    return {.width = std::max<double>(content.x, across * content.y / down),
            .height = height,
            .safeHeight = height - device.safeAreaInsets.top - device.safeAreaInsets.bottom};
}

}  // namespace kettle::ads
