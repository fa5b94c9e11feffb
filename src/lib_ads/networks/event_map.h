#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "lib_ads/ad_event.h"

namespace kettle::ads {

// What the `type` and `status` of a plugin's events mean. A network starts from `frame_events()` and says
// where its own words differ.
class EventMap {
public:
    enum class Kind { Interstitial, Banner, Rewarded, NativeAd, PanelView };
    // What of the plugin's event is copied into the ad event.
    enum class Carries { Nothing, Info, Data };

    struct Row {
        Kind kind;
        std::string_view status;
        std::string_view report;       // the analytics action, if any
        std::optional<Action> action;  // without one there is no ad event
        std::optional<bool> success;
        Carries carries = Carries::Nothing;
    };

    explicit EventMap(std::vector<Row> rows) : rows_(std::move(rows)) {}

    // Adds the row, or replaces the one for its kind and status.
    [[nodiscard]] EventMap with(const Row& row) const;
    [[nodiscard]] EventMap without(Kind kind) const;
    [[nodiscard]] EventMap without(Kind kind, std::string_view status) const;
    [[nodiscard]] EventMap rename(Kind kind, std::string_view status, std::string_view ownWord) const;

    // Null when the pair means nothing.
    [[nodiscard]] const Row* find(std::optional<Kind> kind, std::string_view status) const;

    // A kind's `type` in the plugins' events, and the name of its ad events.
    static std::string_view typeOf(Kind kind);
    static std::optional<Kind> kindOf(std::string_view type);
    static std::string_view eventOf(Kind kind);

private:
    std::vector<Row> rows_;
};

// The words that most plugins use.
EventMap frame_events();

// Rows that several networks add to them.
inline constexpr EventMap::Row kRewardedClosed{EventMap::Kind::Rewarded, "closed", "rewarded_closed",
                                               Action::Closed};
inline constexpr EventMap::Row kRewardedCancelled{EventMap::Kind::Rewarded, "show_video_cancelled",
                                                  "rewarded_cancelled", Action::PlaybackEnded, false};
inline constexpr EventMap::Row kNoAdsWithoutInfo{EventMap::Kind::Interstitial, "noads", "interstitial_noads",
                                                 Action::Preload, false};

}  // namespace kettle::ads
