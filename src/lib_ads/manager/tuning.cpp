/*
 * Fills the ad manager's waiting times from the settings, in steps where a later one overwrites an
 * earlier one.
 */
#include "lib_ads/manager/tuning.h"

#include "frame/settings.h"

namespace kettle::ads {

Tuning::Tuning(const Settings& settings) : change_scene_max_counter(settings.change_scene_max_counter) {
    PRELOAD_AFTER_TIME[Unit::Banner] = Seconds(settings.preload_time_banner);
    PRELOAD_AFTER_TIME[Unit::Interstitial] = Seconds(settings.preload_time_interstitial);
    PRELOAD_AFTER_TIME[Unit::Video] = Seconds(settings.preload_time_video);
    PRELOAD_AFTER_TIME[Unit::Panel] = Seconds(settings.preload_time_panel);
    // Banner and panel are given no delay here and keep zero.
    PRELOAD_DELAY[Unit::Interstitial] = 1s;
    PRELOAD_DELAY[Unit::Video] = 100ms;

    if (settings.debug) {
        SUSPEND_REINIT_TIME = 600s;
        NO_FILL_RETRY_TIME = 10s;
    }
    // Comes last, so its 10 s and 12 s replace the preload times read from the settings above.
    if (settings.ironsource_mediation) {
        WATERFALL_LOOP_DELAY = 5s;
        PRELOAD_AFTER_TIME[Unit::Interstitial] = 10s;
        PRELOAD_AFTER_TIME[Unit::Video] = 12s;
        PRELOAD_DELAY[Unit::Video] = 2s;
    }
}

}  // namespace kettle::ads
