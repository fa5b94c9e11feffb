#include "lib_ads/house/xp_cache.h"

#include "engine/io/files.h"
#include "frame/text.h"

namespace kettle::ads::house {

std::optional<std::string> cachePath(std::string_view fileName) {
    if (!isPlainFileName(fileName)) return std::nullopt;
    return std::string(kCacheFolder).append(fileName);
}

std::optional<std::string> imageCachePath(std::string_view serverPath) {
    return cachePath(afterLast(serverPath, '/'));
}

}  // namespace kettle::ads::house
