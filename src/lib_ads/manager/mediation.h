#pragma once

#include <optional>

#include "frame/logger.h"
#include "lib_ads/lib_ads_utils.h"
#include "lib_ads/manager/data_file.h"
#include "lib_ads/manager/providers.h"
#include "lib_ads/manager/tuning.h"

namespace kettle::ads {

// What the pieces of the ad manager share.
struct Mediation {
    // Lets a debug build try rewarded videos whatever the settings say. Every unit counts as enabled
    // meanwhile.
    struct Patch {
        std::function<bool()> is_video_ready;
        Callback show_video;
    };

    Mediation(Frame& itsFrame, ImpressionSink log_impression);

    // Whole seconds since the epoch.
    [[nodiscard]] Seconds now() const;
    [[nodiscard]] bool adsOn() const;
    // Rewarded videos may be forced on while the other ads are off.
    [[nodiscard]] bool anyAdsOn() const { return adsOn() || show_rewarded; }

    Frame& frame;
    const Logger log;
    Tuning tuning;
    AdUtils lib_ads_utils;
    DataFile data;
    Providers providers;

    const bool show_rewarded;
    const bool banners_disabled;
    bool initialized = false;
    // When the last full-screen ad was allowed or ended.
    Seconds global_last_ad_shown{};
    // The run's first interstitial has been asked for.
    bool was_tried_before = false;
    std::optional<Patch> patch;
};

}  // namespace kettle::ads
