/*
 * Translates ad types to names and back through one table, whose order must be that of AdType:
 * "banner" stands at 2, as AdType::Banner does.
 */
#include "lib_ads/hook.h"

#include <algorithm>
#include <array>

namespace kettle::ads {
namespace {

constexpr std::array<std::string_view, 5> kTypeNames{"interstitial", "interstitial_video", "banner",
                                                     "rewarded_video", "panel"};

}  // namespace

std::string_view nameOf(AdType type) {
    return kTypeNames.at(static_cast<std::size_t>(type));
}

std::optional<AdType> adTypeNamed(std::string_view name) {
    const auto* found = std::ranges::find(kTypeNames, name);
    // Names must match exactly, case included.
    if (found == kTypeNames.end()) return std::nullopt;
    return static_cast<AdType>(found - kTypeNames.begin());
}

}  // namespace kettle::ads
