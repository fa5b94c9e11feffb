/*
 * Decides whether a press brings up the rate dialog or an ad, and raises the frame's notification
 * block when either reports success.
 */
#include "world/show_interstitial.h"

#include "frame/frame.h"

namespace kettle {

void show_interstitial(Frame& frame, AdOccasion press) {
    const bool next = press.id == AdOccasion::Id::Next;
    if (press.id == AdOccasion::Id::Home || (next && !press.last_step)) return;
    // When the dialog answers true, the ad is not asked for, so the two never come together.
    if ((next && frame.utils.rateDialog()) || frame.lib_ads->show_interstitial("game_restart")) {
        frame.notifications_init_blocked = true;
    }
}

}  // namespace kettle
