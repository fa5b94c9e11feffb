/*
 * Derives cache file names from the names the server gives, refusing those that are not plain.
 */
#include "lib_ads/house/xp_cache.h"

#include "engine/io/files.h"
#include "frame/text.h"

namespace kettle::ads::house {

std::optional<std::string> cachePath(std::string_view fileName) {
    if (!isPlainFileName(fileName)) return std::nullopt;
    return std::string(kCacheFolder).append(fileName);
}

std::optional<CachedPicture> cachedPicture(std::string_view serverPath, std::string_view imageSuffix) {
    std::string path = replaceAll(serverPath, ".png", std::string(imageSuffix) + ".png");
    std::optional<std::string> file = cachePath(afterLast(path, '/'));
    if (!file || !cachePath(afterLast(serverPath, '/'))) return std::nullopt;
    // An empty suffix, or a path without ".png", changes nothing and so is not fine.
    const bool fine = path != serverPath;
    return CachedPicture{std::move(*file), std::move(path), fine};
}

}  // namespace kettle::ads::house
