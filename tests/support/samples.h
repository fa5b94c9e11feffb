#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/json_fwd.h"

// Good answers of the studio's servers. Those that name pictures also put them on the server.
namespace kettle::test {

class StudioServer;

// A house ad: where it leads, and parts of the names of its buttons' pictures.
inline constexpr const char* kStorePage = "https://store.example/garden";
inline constexpr std::string_view kAdClose = "xpcache/close";
inline constexpr std::string_view kAdAction = "xpcache/install";
Json sampleCreative(StudioServer& server);
Json sampleTemplate();

// One entry for each letter, in that order of position. The letter follows these in its pictures' names.
inline constexpr const char* kPromoIcon = "promo_icon_";
inline constexpr const char* kPromoCreative = "promo_creative_";
Json sampleIconList(StudioServer& server, const std::string& letters);

// The games 1 to `count`; the count is also the list's version.
Json sampleGamesList(StudioServer& server, int count);

// What a bad network brings for a picture that no screen can draw, each after what it is.
std::vector<std::pair<std::string, std::string>> undrawablePictures();

}  // namespace kettle::test
