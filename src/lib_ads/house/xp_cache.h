#pragma once

#include <optional>
#include <string>
#include <string_view>

// The folder in the documents directory that keeps the house ads' templates and pictures from run to run.
namespace kettle::ads::house {

inline constexpr std::string_view kCacheFolder = "xpcache/";

// The server names these files, so there is no path for anything but one plain file name.
std::optional<std::string> cachePath(std::string_view fileName);
// A picture is kept under the last segment of its path on the server.
std::optional<std::string> imageCachePath(std::string_view serverPath);

}  // namespace kettle::ads::house
