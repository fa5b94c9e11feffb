#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/json.h"

namespace kettle::ads {

// The provider key of the studio's own network.
inline constexpr std::string_view XP_PROVIDER = "nilopa";

enum class AdType { Interstitial, InterstitialVideo, Banner, RewardedVideo, Panel };

// "interstitial", "interstitial_video", "banner", "rewarded_video", "panel"
std::string_view nameOf(AdType type);
std::optional<AdType> adTypeNamed(std::string_view name);

// One ad placement of one network.
struct Hook {
    std::string p;  // the provider key
    std::optional<std::string> pid;
    std::optional<std::string> sid;
    std::optional<std::string> tid;
    AdType ty = AdType::Interstitial;
    // Its entry in the mediation settings, with the keys of its `par` merged in.
    Json fields = Json::object();

    // `banner_size`, `url_params` and the like; null when it has no such field.
    [[nodiscard]] const Json& field(std::string_view key) const { return json::field(fields, key); }
    [[nodiscard]] std::string yAlign() const { return json::text(field("yAlign")).value_or("top"); }
};

// What a network is started with.
struct InitParams {
    std::optional<std::string> pid;
    std::optional<std::string> sid;
    std::optional<std::string> tid;
    // AdColony and Vungle: in place of `sid`, those of all their hooks.
    std::vector<std::string> sids;
    // Appodeal: the types of its hooks.
    std::set<AdType> types;
    // Vungle; the ad manager leaves it to the default.
    std::optional<bool> restrict_device_id;

    static InitParams of(const Hook& hook) { return {.pid = hook.pid, .sid = hook.sid, .tid = hook.tid}; }
};

}  // namespace kettle::ads
