#pragma once

#include <optional>
#include <string>
#include <string_view>

// The folder in the documents directory that keeps the house ads' templates and pictures from run to run.
namespace kettle::ads::house {

inline constexpr std::string_view kCacheFolder = "xpcache/";

// The server names these files, so there is no path for anything but one plain file name.
std::optional<std::string> cachePath(std::string_view fileName);
// A picture of a creative, by the one rule that both its loader and its view go by, so that the view draws
// it from the very file that was fetched for it and no other.
struct CachedPicture {
    std::string file;  // in the documents directory
    std::string path;  // on the server
    bool fine;         // fetched for a fine screen
};
// On a fine screen the image suffix goes before every ".png" of the path; the file is named by the last
// segment of that path. Nothing when that, or the last segment of the path as the server gave it, is no
// plain file name.
std::optional<CachedPicture> cachedPicture(std::string_view serverPath, std::string_view imageSuffix);

}  // namespace kettle::ads::house
