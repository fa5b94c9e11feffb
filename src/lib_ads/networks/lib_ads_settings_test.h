#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib_ads/hook.h"

namespace kettle::ads {

// The hooks that a network's debug panel works with.
struct TestParams {
    struct Instance {
        std::string name;
        Hook hook;
    };

    InitParams init_params;
    Hook interstitial_params;
    Hook video_params;
    Hook rewarded_video_params;
    Hook banner_params;

    // Huawei Ads: a picture and a video.
    Hook interstitial_params_i;
    Hook interstitial_params_v;
    // InMobi: a second placement of each kind.
    std::optional<Hook> interstitial_params_2;
    std::optional<Hook> rewarded_video_params_2;
    // ironSource in demand-only mode.
    std::vector<Instance> interstitial_params_do;
    std::vector<Instance> rewarded_params_do;

    // The four common hooks, for the debug log.
    [[nodiscard]] Json toJson() const;
};

// Made-up ids that say what they stand for, such as "test-play-admob-banner-pid", so that a plugin's log
// shows which field of which hook has reached it.
TestParams lib_ads_settings_test(std::string_view store, std::string_view provider);

}  // namespace kettle::ads
