/*
 * Translates between the plugins' event words and the ad manager's kinds, actions and analytics
 * names. A network derives its own map by chaining `with`, `without` and `rename`, each of which
 * works on a copy, and `find` then looks up the row for an incoming event.
 */
#include "lib_ads/networks/event_map.h"

#include <algorithm>
#include <array>

namespace kettle::ads {
namespace {

using Kind = EventMap::Kind;

struct KindNames {
    Kind kind;
    std::string_view type;
    std::string_view event;
};

// Each `Kind` needs a row here, because `typeOf` and `eventOf` use the search result without
// testing for the end.
constexpr std::array<KindNames, 5> kKinds{{
    {Kind::Interstitial, "interstitial", kInterstitialEvent},
    {Kind::Banner, "banner", kBannerEvent},
    {Kind::Rewarded, "rewardedVideo", kVideoEvent},
    {Kind::NativeAd, "native_ad", kNativeAdEvent},
    {Kind::PanelView, "panelView", kPanelEvent},
}};

}  // namespace

// The "clicked" rows name no action, so a click is reported but makes no ad event.
EventMap frame_events() {
    return EventMap({
        {Kind::Interstitial, "loaded", "interstitial_loaded", Action::Preload, true},
        {Kind::Interstitial, "noads", "interstitial_noads", Action::Preload, false, EventMap::Carries::Info},
        {Kind::Interstitial, "opened", "interstitial_displayed", Action::Displayed},
        {Kind::Interstitial, "closed", "interstitial_closed", Action::Closed},
        {Kind::Interstitial, "clicked", "interstitial_clicked"},
        {Kind::Banner, "loaded", "banner_loaded", Action::Show, true},
        {Kind::Banner, "noads", "banner_noads", Action::Show, false},
        {Kind::Banner, "clicked", "banner_clicked"},
        {Kind::Rewarded, "loaded", "rewarded_loaded", Action::Preload, true},
        {Kind::Rewarded, "noads", "rewarded_noads", Action::Preload, false},
        {Kind::Rewarded, "show_video_started", "rewarded_displayed", Action::Displayed},
        {Kind::Rewarded, "show_video_finished", "rewarded_finished", Action::PlaybackEnded, true},
        {Kind::Rewarded, "show_video_error", "rewarded_error", Action::PlaybackEnded, false},
        {Kind::Rewarded, "show_video_aborted", "rewarded_aborted", Action::PlaybackEnded, false},
        {Kind::Rewarded, "clicked", "rewarded_clicked"},
    });
}

// Removing the old row first keeps the pair unique; otherwise `find` would go on answering the
// earlier row, since the new one goes to the end.
EventMap EventMap::with(const Row& row) const {
    EventMap map = without(row.kind, row.status);
    map.rows_.push_back(row);
    return map;
}

EventMap EventMap::without(Kind kind) const {
    EventMap map = *this;
    std::erase_if(map.rows_, [&](const Row& row) { return row.kind == kind; });
    return map;
}

EventMap EventMap::without(Kind kind, std::string_view status) const {
    EventMap map = *this;
    std::erase_if(map.rows_, [&](const Row& row) { return row.kind == kind && row.status == status; });
    return map;
}

// Only the status changes; report, action and success stay, and the old word is no longer found.
// The word is held as a view, so its text must outlive the map, as a literal does.
EventMap EventMap::rename(Kind kind, std::string_view status, std::string_view ownWord) const {
    EventMap map = *this;
    for (Row& row : map.rows_) {
        if (row.kind == kind && row.status == status) row.status = ownWord;
    }
    return map;
}

// An empty `kind` equals no row's kind, so the result of `kindOf` can be passed in untested. The
// pointer leads into `rows_` and lasts only as long as this map stays alive and unchanged.
const EventMap::Row* EventMap::find(std::optional<Kind> kind, std::string_view status) const {
    const auto found =
        std::ranges::find_if(rows_, [&](const Row& row) { return row.kind == kind && row.status == status; });
    return found == rows_.end() ? nullptr : &*found;
}

std::string_view EventMap::typeOf(Kind kind) {
    return std::ranges::find(kKinds, kind, &KindNames::kind)->type;
}

std::optional<EventMap::Kind> EventMap::kindOf(std::string_view type) {
    const auto* found = std::ranges::find(kKinds, type, &KindNames::type);
    return found == kKinds.end() ? std::nullopt : std::optional(found->kind);
}

std::string_view EventMap::eventOf(Kind kind) {
    return std::ranges::find(kKinds, kind, &KindNames::kind)->event;
}

}  // namespace kettle::ads
