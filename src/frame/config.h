#pragma once

#include <string_view>

#include "engine/platform.h"

// What the engine is told about the app before any of the app runs.
namespace kettle::config {

inline ContentConfig content() {
    return {.size = {320, 480}, .imageSuffix = "-hd", .imageSuffixFromScale = 1.75F};
}

struct Metadata {
    std::string_view appName = "null";
    std::string_view appVersion = "1.35";
    std::string_view appPackageId = "com.nilopa.kettletots";
    std::string_view mode = "release";
    std::string_view build = "unknown";
    std::string_view engineBuild = "null";
};

inline constexpr Metadata metadata;

}  // namespace kettle::config
