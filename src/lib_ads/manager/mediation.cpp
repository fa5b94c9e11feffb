/*
 * Sets up the state that the parts of the ad manager share, and tells them the time and whether
 * ads are on.
 */
#include "lib_ads/manager/mediation.h"

#include "engine/time/clock.h"
#include "frame/frame.h"

namespace kettle::ads {

// Members are built in the order of their declaration: log and lib_ads_utils must stay ahead of
// data and providers, which receive them.
Mediation::Mediation(Frame& itsFrame, ImpressionSink log_impression)
    : frame(itsFrame),
      log(frame, "LIB_ADS_V2"),
      tuning(frame.nilopa_settings),
      lib_ads_utils(frame),
      data(frame, log),
      providers({frame, lib_ads_utils, std::move(log_impression)}, log),
      show_rewarded(frame.nilopa_settings.force_show_rewarded),
      banners_disabled(frame.nilopa_settings.banners_disabled) {}

Seconds Mediation::now() const {
    return std::chrono::seconds(frame.engine.clock().epochSeconds());
}

bool Mediation::adsOn() const {
    return frame.nilopa_settings.adsOn();
}

}  // namespace kettle::ads
