#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/io/json.h"

namespace kettle {
class Engine;
}

namespace kettle::ads {

// The names of the adapters' events on the bus.
inline constexpr std::string_view kInterstitialEvent = "interstitial_event";
inline constexpr std::string_view kVideoEvent = "video_event";
inline constexpr std::string_view kBannerEvent = "banner_event";
inline constexpr std::string_view kPanelEvent = "panel_event";
inline constexpr std::string_view kNativeAdEvent = "native_ad_event";

// The names of the ad manager's events for the game.
inline constexpr std::string_view kManagerEvent = "lib_ads_v2_event";
inline constexpr std::string_view kInterstitialClose = "interstitialClose";
inline constexpr std::string_view kRewardedVideoEvent = "rewarded_video_event";

enum class Action { Preload, Displayed, Closed, PlaybackEnded, Show, Clicked, IsLoaded };

// "preload", "displayed", "closed", "playback_ended", "show", "clicked", "is_loaded"
std::string_view nameOf(Action action);

// What has happened to an ad, in the same words for every network. What is absent, empty or null is left out
// of the event on the bus.
struct AdEvent {
    std::string_view name;
    std::string provider;
    Action action = Action::Preload;
    std::optional<bool> success;
    Json info;         // why a load failed
    Json pluginEvent;  // the network's own event, sent as `_event`
    Json data;         // the network's reward data

    // Its listeners run inside the call.
    void dispatch(const Engine& engine) const;
    // The provider, action and success of an event on the bus; nothing when its action is unknown.
    static std::optional<AdEvent> read(const Json& event);

    [[nodiscard]] bool succeeded() const { return success == true; }
};

}  // namespace kettle::ads
