/*
 * Walks the interstitial waterfall and decides when a loaded ad may be shown. step() picks a
 * position and starts a load or passes on; the answer returns through onAdEvent(), where a failure
 * walks on, and the close of an ad sets the timer for the next preload. Displayed outside ads
 * raise xp_position_counter_, from which step() works out where the house hook is due. The time of
 * the last ad and the first-show flag live in mediation_, which the rewarded unit writes too.
 */
#include "lib_ads/units/interstitial_unit.h"

#include <fmt/core.h>

#include "engine/engine.h"
#include "engine/io/bus.h"
#include "engine/time/clock.h"
#include "lib_ads/manager/ad_audio.h"
#include "lib_ads/manager/milestones.h"
#include "lib_ads/units/panel_unit.h"

namespace kettle::ads {
namespace {

constexpr std::string_view kDashes = "----------------------------------------";

}  // namespace

InterstitialUnit::InterstitialUnit(Mediation& mediation, const Surroundings& surroundings)
    : FullScreenUnit(mediation, Unit::Interstitial, kInterstitialEvent, surroundings) {}

void InterstitialUnit::allow(HookNames names) {
    hook_names_ = std::move(names);
    // Read from the member, since names has been moved from.
    interstitials_disabled_ = hook_names_.empty();
}

bool InterstitialUnit::disabled(std::string_view caller) const {
    if (interstitials_disabled_) log_(fmt::format("{} - interstitials disabled", caller));
    return interstitials_disabled_;
}

// Works on one position per call. With xp_position_counter_ at 2 the house position is 3: a house
// hook found there goes before whatever nextPosition() offered, otherwise that candidate stands.
AdUnit::Step InterstitialUnit::step() {
    if (disabled("preload_interstitial")) return Step::Done;
    log_(xp_counted_mode ? fmt::format("preload_interstitial() - xp_backfill_mode: {}", xp_backfill_mode_)
                         : "preload_interstitial()");
    const RoadMapRef map = serving();
    if (!map) return Step::Done;

    std::size_t candidate = map->nextPosition();
    log_(fmt::format("interstitial waterfall position: {}", candidate));
    const Placement* due = map->at(housePosition());
    const bool atHousePosition = countingPositions() && due != nullptr && due->isHouse();
    if (atHousePosition) {
        candidate = housePosition();
        log_(fmt::format("WARNING: found xp position at: {}", candidate));
    }
    log_(fmt::format("interstitial road map counter: {}", candidate));

    const std::optional<std::size_t> position = resolve(*map, candidate);
    if (!position) return endLoop(*map);
    const Placement& placement = moveTo(*map, *position, "interstitial preload");
    // Passing over may itself move the map. A capped house hook at 3 leaves the map counter at 0
    // and the house position at 4, so the test below does not mark the end of the loop.
    if (!passesOver(*map, placement, atHousePosition) && load(*map, placement) == Step::Done)
        return Step::Done;

    // A house position that stays due would be picked for ever; coming back to it ends the loop.
    if (atHousePosition && map->counter == housePosition()) map->starting_id = map->counter;
    return Step::Again;
}

// The first loop that finds nothing, with no hook capped, turns backfill on and walks again from
// the top. A second empty loop, or one with a capped hook, clears the house state and stops the
// walk.
AdUnit::Step InterstitialUnit::endLoop(RoadMap& map) {
    if (!anyCapped(map) && !xp_backfill_mode_) {
        log_("WARNING: enabling xp backfill mode");
        xp_backfill_mode_ = true;
        map.counter = 0;
        return Step::Again;
    }
    log_("WARNING: reset interstitial road map");
    xp_position_counter_ = 0;
    xp_backfill_mode_ = false;
    startOver(map);
    return Step::Done;
}

// The house test comes first, so a house hook out of turn is checked neither for its cap nor for a
// recent failure.
bool InterstitialUnit::passesOver(RoadMap& map, const Placement& placement, bool atHousePosition) {
    const bool countedHouse = countingPositions() && placement.isHouse();
    if (countedHouse && !atHousePosition) {
        log_(fmt::format("WARNING: skip xp ad on non xp position - hook id: {} xp pos: {}", map.counter,
                         housePosition()));
        return true;
    }
    if (reachedCap(placement)) {
        // Giving up the turn moves the house position on, from 3 to 4 for instance; otherwise the
        // next step would pick the same capped hook again.
        if (countedHouse) leaveHousePosition(map);
        return true;
    }
    if (recentlyFailed(placement)) {
        log_(fmt::format("skipping interstitial due to recent no fill: {} / {}",
                         (mediation_.now() - *placement.last_try).count(),
                         mediation_.tuning.NO_FILL_RETRY_TIME.count()));
        return true;
    }
    // While xp_counted_mode is on, putOff() is not consulted, not even during backfill.
    return !xp_counted_mode && putOff(map, placement);
}

void InterstitialUnit::leaveHousePosition(RoadMap& map) {
    ++xp_position_counter_;
    map.counter = 0;
    // The next pass starts at the top, so the old loop's start must not end it.
    map.starting_id.reset();
}

// Called when an outside ad has filled during backfill: counting resumes from zero, which makes
// position 1 the next place to look for a house hook.
void InterstitialUnit::disable_xp_backfill_mode(RoadMap& map) {
    log_("WARNING: disabling xp backfill mode");
    map.clearCounts();
    xp_position_counter_ = 0;
    xp_backfill_mode_ = false;
}

void InterstitialUnit::onAdEvent(const AdEvent& event) {
    if (event.action == Action::Preload) onPreload(*map(), event);
    if (event.action == Action::Displayed) onDisplayed(event);
    if (event.action == Action::Closed) onClosed();
    if (log_.enabled() && on_interstitial_event_test) on_interstitial_event_test(event);
}

void InterstitialUnit::onPreload(RoadMap& map, const AdEvent& event) {
    if (!acceptPreload(map, event)) return;
    endPreload(map, event.succeeded());
    const bool house = event.provider == XP_PROVIDER;
    if (event.succeeded()) {
        if (xp_counted_mode && xp_backfill_mode_ && !house) disable_xp_backfill_mode(map);
        log_("reset interstitial preload counter");
    } else {
        // The turn must be given up before walk(), or the next step would find the same house
        // position due.
        if (countingPositions() && house) leaveHousePosition(map);
        walk();
    }
}

void InterstitialUnit::onDisplayed(const AdEvent& event) {
    const bool house = event.provider == XP_PROVIDER;
    if (countingPositions()) {
        // Three outside ads displayed after a reset put the house position at 4; a displayed house
        // ad does not move it.
        if (!house) ++xp_position_counter_;
        log_(fmt::format("xp_position_counter: {}", xp_position_counter_));
    }
    around_.milestones.log_ads_displayed(event.provider);
    if (!house) around_.audio.on_ios_ads_event(AdAudio::Ad::Started);
}

void InterstitialUnit::onClosed() {
    // Replaces the time noted when the show was allowed, so the minimum gap runs from the close of
    // the ad.
    mediation_.global_last_ad_shown = mediation_.now();
    bringBannerBack();
    set_preload_timer(mediation_.tuning.PRELOAD_DELAY[Unit::Interstitial]);
    engine().bus().announce(kInterstitialClose);
    around_.audio.on_ios_ads_event(AdAudio::Ad::Ended);
}

bool InterstitialUnit::should_show_interstitial(const Placement& placement, bool check_only) {
    // The absolute value matters when the stored time lies ahead of now, as after a clock change:
    // a negative gap would refuse ads until the clock caught up.
    const Seconds sinceLast = std::chrono::abs(mediation_.global_last_ad_shown - mediation_.now());
    const Seconds minimum = mediation_.tuning.MIN_TIME_BETWEEN_ADS;
    log_(fmt::format("global_last_ad_shown difference {}", sinceLast.count()));

    // Before the first try the placement's firstShow decides alone and time plays no part.
    // Afterwards a gap of 45 s against a minimum of 60 s refuses.
    const bool allowed = mediation_.was_tried_before ? sinceLast >= minimum : placement.firstShow;
    if (mediation_.was_tried_before) {
        log_("initial show was tried, check times");
        if (!allowed) {
            log_(fmt::format("Not displaying: too small GLOBAL time difference: {} / {}", sinceLast.count(),
                             minimum.count()));
        }
    } else {
        // A check that is refused uses up the first chance as well; the flag stays false only for
        // a check that is allowed.
        log_(allowed ? "initial show is true, force show" : "initial show is false, dont allow ad");
        // A check that says yes must leave the first chance to the show that follows it.
        mediation_.was_tried_before = !(allowed && check_only);
    }
    log_(kDashes);
    log_(fmt::format("Should show (interstitial): {}", allowed));
    log_(kDashes);

    if (allowed && !check_only) {
        // Noted at the decision, before the ad appears, so a second unforced call right after this
        // one falls within the minimum gap.
        mediation_.global_last_ad_shown = mediation_.now();
        mediation_.data.set_data("last_suspend", engine().clock().epochSeconds());
    }
    return allowed;
}

// A check takes the same path as a show, but starts no walk, hides nothing and presents nothing.
// Force skips the time and first-show rules, not the need for a known hook name, a loaded hook and
// a ready provider.
bool InterstitialUnit::show_interstitial(std::string_view hookName, Show options) {
    if (disabled("show_interstitial")) return false;
    if (!hook_names_.contains(hookName)) {
        log_(fmt::format("show_interstitial() - bad hook name: {}", hookName));
        return false;
    }
    log_(fmt::format("show_interstitial() - hook name: {}, force: {}", hookName, options.force));
    if (options.force) log_("trying to force show interstitial");
    const RoadMapRef map = serving();
    if (!map) return false;

    Placement* placement = map->loaded();
    if (placement == nullptr) {
        if (!options.check_only) walk();
        return false;
    }
    if (!options.force && !should_show_interstitial(*placement, options.check_only)) return false;
    if (mediation_.providers.provider_ready(placement->hook.p) == nullptr) return false;

    const Adapter::Operation* show = showOperation(placement->hook);
    if (!options.check_only) {
        hideInlineAds();
        // PanelUnit::show_panel() reads and clears this flag. It is written whatever the option
        // says, so a show without the option lifts a refusal still pending.
        around_.panel.panel_disabled_on_next_show = options.disable_panel_next;
        if (show != nullptr) present(*map, *placement, *show);
    }
    return show != nullptr;
}

bool InterstitialUnit::check_will_show_interstitial(std::string_view hookName, bool force) {
    log_("BEGIN check_will_show_interstitial()");
    const bool will = show_interstitial(hookName, {.force = force, .check_only = true});
    log_(fmt::format("END check_will_show_interstitial() = {}", will));
    return will;
}

bool InterstitialUnit::is_interstitial_available() const {
    if (disabled("is_interstitial_available")) return false;
    const RoadMapRef map = serving();
    return map && map->loaded() != nullptr;
}

bool InterstitialUnit::change_scene(std::string_view hookName) {
    if (disabled("change scene")) return false;
    const RoadMapRef map = serving();
    if (!map) {
        log_("change scene() - interstitals not ready");
        return false;
    }
    const int maximum = mediation_.tuning.change_scene_max_counter;
    // The count rises inside the log argument, so this line does more than log. With a maximum of
    // 3, calls 1 and 2 end below; if call 3 is refused, call 4 tries again, as the count returns
    // to 0 only once a show is allowed.
    log_(fmt::format("Change scene {} / {}", ++change_scene_counter_, maximum));
    if (change_scene_counter_ < maximum) return false;
    if (!hook_names_.contains(hookName)) {
        log_(fmt::format("change scene() - bad hook name: {}", hookName));
        return false;
    }
    if (map->current() == nullptr) {
        walk();
        return false;
    }
    if (!should_show_interstitial(*map->current(), false)) return false;
    change_scene_counter_ = 0;
    // Forced because the check above has just stamped global_last_ad_shown: a second check would
    // measure a gap of about 0 and refuse.
    show_interstitial(hookName, {.force = true});
    return true;
}

}  // namespace kettle::ads
