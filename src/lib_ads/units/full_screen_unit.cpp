#include "lib_ads/units/full_screen_unit.h"

#include <algorithm>

#include <fmt/core.h>

#include "lib_ads/manager/ad_loading_screen.h"
#include "lib_ads/units/banner_unit.h"
#include "lib_ads/units/panel_unit.h"

namespace kettle::ads {
namespace {

constexpr Seconds kBannerReturnsAfter = 1s;

}  // namespace

std::optional<std::size_t> FullScreenUnit::resolve(RoadMap& map, std::size_t candidate) const {
    const bool retrying = map.mode == RoadMap::Mode::Skipped;
    if (map.starting_id != candidate && !retrying) return candidate;

    log_(fmt::format("stop preload loop at counter: {} - mode: {}", candidate, retrying ? "skipped" : "nil"));
    map.starting_id.reset();
    if (map.skipped.empty()) return std::nullopt;

    const std::size_t position = map.skipped.front();
    map.skipped.pop_front();
    map.mode = RoadMap::Mode::Skipped;
    map.last_provider_shown.reset();
    log_(fmt::format("Trying skipped hook: {}", position));
    return position;
}

bool FullScreenUnit::anyCapped(const RoadMap& map) {
    return std::ranges::any_of(map.hooks, &Placement::capped);
}

void FullScreenUnit::startOver(RoadMap& map) {
    const Tuning& tuning = mediation_.tuning;
    const Seconds pause = anyCapped(map) ? tuning.PRELOAD_DELAY[unit()] : tuning.WATERFALL_LOOP_DELAY;
    map.reset_roadmap();
    set_preload_timer(pause);
}

bool FullScreenUnit::reachedCap(const Placement& placement) const {
    const bool video = unit() == Unit::Video;
    const std::string& provider = placement.hook.p;
    log_(fmt::format("{}CAP for {} {} / {}", video ? "video " : "", provider, placement.displayed,
                     placement.cap));
    if (!placement.capped()) return false;
    log_(fmt::format("skipping {} due to reached CAP for provider: {}",
                     video ? "rewarded_video" : "interstitial", provider));
    return true;
}

bool FullScreenUnit::putOff(RoadMap& map, const Placement& placement) const {
    if (!placement.fpe || map.last_provider_shown != placement.hook.p) return false;
    log_(fmt::format("skipping {} due to same last shown provider: {}", logName(), placement.hook.p));
    map.skipped.push_back(map.counter);
    return true;
}

AdUnit::Step FullScreenUnit::load(RoadMap& map, const Placement& placement) const {
    const Adapter::Operation* operation = loadOperation(placement.hook);
    if (operation == nullptr) return Step::Again;
    // First, because the answer may come inside the call.
    map.listen_to = placement.hook.p;
    (*operation)(placement.hook);
    return Step::Done;
}

bool FullScreenUnit::acceptPreload(RoadMap& map, const AdEvent& event) {
    Placement* current = map.current();
    if (current == nullptr) {
        log_(fmt::format("{} counter not set, exiting listener", logName()));
        return false;
    }
    log_(fmt::format("{} provider - expected: {}, got: {}", logName(), map.listen_to.value_or("nil"),
                     event.provider));
    if (map.listen_to != event.provider) {
        log_(fmt::format("{} providers dont match, ignoring preload event", logName()));
        return false;
    }
    map.listen_to.reset();
    recordAnswer(*current, event.succeeded());
    return true;
}

void FullScreenUnit::endPreload(RoadMap& map, bool filled) {
    set_preload_timer();
    if (filled) map.starting_id.reset();
}

void FullScreenUnit::hideInlineAds() const {
    around_.banner.hide_banner({.keep_state = true});
    around_.panel.hide_panel(true);
}

void FullScreenUnit::present(RoadMap& map, Placement& placement, const Adapter::Operation& show) const {
    around_.loadingScreen.show_ad_loading_screen(true);
    show(placement.hook);

    map.last_provider_shown = placement.hook.p;
    if (map.mode != RoadMap::Mode::Skipped) map.skipped.clear();
    ++placement.displayed;
    shareCount(map, placement);
    map.counter = 0;
}

void FullScreenUnit::shareCount(RoadMap& map, const Placement& shown) const {
    const Json& mid = shown.hook.field("mid");
    if (!json::isSet(mid) || mid == 0) return;
    log_("is multi " + json::textForm(mid));
    for (std::size_t position = 1; position <= map.hooks.size(); ++position) {
        Placement& other = *map.at(position);
        if (&other == &shown || other.hook.field("mid") != mid) continue;
        log_(fmt::format("found multi {}", position));
        other.displayed = shown.displayed;
    }
}

void FullScreenUnit::bringBannerBack() const {
    around_.banner.set_preload_timer(kBannerReturnsAfter);
}

}  // namespace kettle::ads
