/*
 * Preloads rewarded videos, plays them and tells the game how they ended. step() walks the road
 * map until a load starts or the loop ends; onAdEvent() passes answers and playback results on as
 * kRewardedVideoEvent and arms the next preload. The limits of a hook name rest on time stamps
 * kept in mediation_.data: show_video() adds one, and limitReached() counts them and drops the old
 * ones.
 */
#include "lib_ads/units/rewarded_unit.h"

#include <fmt/core.h>

#include "engine/engine.h"
#include "engine/time/clock.h"
#include "lib_ads/manager/ad_audio.h"
#include "lib_ads/manager/milestones.h"

namespace kettle::ads {
namespace {

constexpr Seconds kReloadAfterNoFill = 1s;

}  // namespace

RewardedUnit::RewardedUnit(Mediation& mediation, const Surroundings& surroundings)
    : FullScreenUnit(mediation, Unit::Video, kVideoEvent, surroundings) {}

AdUnit::Step RewardedUnit::step() {
    log_("preload_video()");
    const RoadMapRef map = serving();
    if (!map) return Step::Done;
    // Asked at every step, so a change of mind by the game also stops a walk already under way.
    if (check_allow_video_ads && !check_allow_video_ads()) {
        log_("check_allow_video_ads(): video ads not allowed");
        return Step::Done;
    }
    const std::optional<std::size_t> position = resolve(*map, map->nextPosition());
    if (!position) {
        startOver(*map);
        return Step::Done;
    }
    const Placement& placement = moveTo(*map, *position, "video preload");
    // Cap and recent failure come first, so putOff(), which is handed the map itself, runs just
    // for a hook that passed both.
    if (reachedCap(placement) || recentlyFailed(placement) || putOff(*map, placement)) return Step::Again;
    return load(*map, placement);
}

void RewardedUnit::onAdEvent(const AdEvent& event) {
    switch (event.action) {
        case Action::Preload: onPreload(*map(), event); break;
        case Action::Displayed:
            rewarded_video_success_ = false;
            around_.milestones.log_ads_displayed(event.provider);
            around_.audio.on_ios_ads_event(AdAudio::Ad::Started);
            break;
        case Action::PlaybackEnded:
            // Interstitials read these two values: a finished video restarts their minimum gap and
            // ends their first-show rule.
            mediation_.global_last_ad_shown = mediation_.now();
            mediation_.was_tried_before = true;
            rewarded_video_success_ = event.succeeded();
            endPlayback(event.succeeded());
            around_.audio.on_ios_ads_event(AdAudio::Ad::Ended);
            break;
        case Action::Closed:
            // A rewarded end has left the flag true, so the close that follows clears it and
            // reports nothing more. A video closed without one tells the game false here.
            if (!std::exchange(rewarded_video_success_, false)) endPlayback(false);
            around_.audio.on_ios_ads_event(AdAudio::Ad::Ended);
            break;
        default: break;
    }
}

void RewardedUnit::onPreload(RoadMap& map, const AdEvent& event) {
    if (!acceptPreload(map, event)) return;
    // The game hears it while the unit still waits, as it did before the answer came.
    tellGame(Action::Preload, event.succeeded());
    if (this->map().get() != &map) return;  // the game has had the settings applied again
    endPreload(map, event.succeeded());
    // A failure waits for the timer instead of walking on at once as the interstitials do, and
    // with auto_load_video off nothing is armed.
    if (!event.succeeded()) armPreload();
}

void RewardedUnit::endPlayback(bool rewarded) {
    tellGame(Action::PlaybackEnded, rewarded);
    armPreload();
    bringBannerBack();
}

void RewardedUnit::armPreload() {
    if (auto_load_video) set_preload_timer(mediation_.tuning.PRELOAD_DELAY[Unit::Video]);
}

void RewardedUnit::tellGame(Action action, bool success) const {
    AdEvent{.name = kRewardedVideoEvent, .action = action, .success = success}.dispatch(engine());
}

void RewardedUnit::show_video(const std::string& hookName) {
    if (mediation_.patch) {
        mediation_.patch->show_video();
        return;
    }
    log_("show_video()");
    const RoadMapRef map = serving();
    // With nothing loaded the call ends without starting a preload; is_video_ready() is what sees
    // to that.
    Placement* placement = map ? map->loaded() : nullptr;
    const Adapter::Operation* show = placement != nullptr ? showOperation(placement->hook) : nullptr;
    if (show == nullptr) return;

    hideInlineAds();
    if (!hookName.empty()) {
        // The stamp is stored before the video is presented, so the show counts against the limits
        // however the playback ends. Without a hook name nothing is counted.
        Json stamps = stampsOf(hookName);
        stamps.push_back(engine().clock().epochSeconds());
        mediation_.data.set_data(hookName, std::move(stamps));
    }
    present(*map, *placement, *show);
}

VideoReadiness RewardedUnit::is_video_ready(const std::string& hookName, bool check_only) {
    if (mediation_.patch) return {.ready = mediation_.patch->is_video_ready()};
    const std::optional<std::string> reason = obstacle(hookName, check_only);
    log_(fmt::format("is_video_ready: {}", !reason));
    return {.ready = !reason,
            .reason = reason.value_or(mediation_.show_rewarded ? "unknown" : "videos_disabled")};
}

// Names the first obstacle met, from the road map through the provider to the video itself. The
// limits of the hook name are looked at last, once the provider reports a video ready.
std::optional<std::string> RewardedUnit::obstacle(const std::string& hookName, bool check_only) {
    const RoadMapRef map = serving();
    if (!map) {
        log_("is_video_ready - cant serve video");
        return "not_initialized";
    }
    if (map->current() == nullptr) return fmt::format("bad_hook_settings_{}", map->counter);
    const Hook& hook = map->current()->hook;
    const Adapter* adapter = mediation_.providers.provider_ready(hook.p);
    if (adapter == nullptr) return "bad_provider";
    if (!adapter->is_rewarded_video_ready) return "missing_check_function";

    const bool ready = adapter->is_rewarded_video_ready(hook);
    log_(fmt::format("is_video_ready - check provider lib: {} {}/pid: {}/sid: {}", hook.p, ready,
                     hook.pid.value_or("nil"), hook.sid.value_or("nil")));
    if (ready) return hookName.empty() ? std::nullopt : limitReached(hook, hookName);

    if (!check_only && auto_load_video) {
        log_(hasTimerEntry() ? "video preload timer already active"
                             : "is_video_ready - no video, preload new one");
        // A game that polls for a video must not set the timer anew at every call, so a running
        // one is left alone.
        if (!hasTimerEntry()) set_preload_timer(kReloadAfterNoFill);
    }
    return "no_fill";
}

// Ages of 10 min, 50 min, 3 h and 30 h against 5 shows per day and 2 per hour: the 30 h stamp is
// dropped, which leaves 3 for the day and 2 for the hour, and the answer is hour_cap_reached.
std::optional<std::string> RewardedUnit::limitReached(const Hook& hook, const std::string& hookName) {
    log_("checking availability for " + hookName);
    const std::optional<double> perDay = json::number(json::field(hook.field(hookName), "shows_per_day"));
    const std::optional<double> perHour = json::number(json::field(hook.field(hookName), "shows_per_hour"));
    // A limit that is not given stands as 1 here, so it takes an explicit 0 or less, in either
    // limit, to disable the hook name.
    if (perDay.value_or(1) <= 0 || perHour.value_or(1) <= 0) {
        log_("hookname disabled: " + hookName);
        return "hookname_disabled";
    }
    const Json stamps = stampsOf(hookName);
    if ((!perDay && !perHour) || stamps.empty()) return std::nullopt;

    Json kept = Json::array();
    int lastDay = 0;
    int lastHour = 0;
    for (const Json& stamp : stamps) {
        const Seconds age = mediation_.now() - Seconds(json::number(stamp).value_or(0));
        // A stamp exactly 24 h old still counts for the day, while one exactly 1 h old no longer
        // counts for the hour.
        if (age > 24h) continue;
        kept.push_back(stamp);
        ++lastDay;
        if (age < 1h) ++lastHour;
    }
    // Writing the shortened list back keeps it from growing with every show, at least for hook
    // names that have a limit.
    mediation_.data.set_data(hookName, std::move(kept));

    std::optional<std::string> reason;
    if (perDay && *perDay <= lastDay) {
        log_("too many rewarded views last day");
        reason = "day_cap_reached";
    }
    // Checked second, so when both caps are reached the hour's reason replaces the day's.
    if (perHour && *perHour <= lastHour) {
        log_("too many rewarded views last hour");
        reason = "hour_cap_reached";
    }
    return reason;
}

// The stamps are stored under the hook name itself. Anything there that is not an array reads as
// no shows yet.
Json RewardedUnit::stampsOf(const std::string& hookName) const {
    const Json& stored = mediation_.data.get_data(hookName);
    return stored.is_array() ? stored : Json::array();
}

}  // namespace kettle::ads
