#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "lib_ads/manager/road_map.h"

namespace kettle::ads {

struct Mediation;

// The moments of the game at which an interstitial may be shown.
using HookNames = std::set<std::string, std::less<>>;
using ProviderCheck = std::function<bool(std::string_view provider)>;

// What is left of the mediation settings for this build.
struct ParsedSettings {
    bool is_eu = false;
    HookNames hook_names;
    PerUnit<std::vector<Placement>> placements;
    // The entries that are left. Under their old provider keys, because a second renaming would retire some.
    Json kept = Json::array();
};

// The settings must be valid. Also enlists the providers of the hooks that it keeps, in place of the old
// ones.
ParsedSettings parse_settings(const Json& settings, Mediation& mediation,
                              const ProviderCheck& check_provider_disabled);

}  // namespace kettle::ads
