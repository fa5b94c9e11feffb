#include "lib_ads/networks/lib_ads_settings_test.h"

#include <fmt/core.h>

#include "lib_ads/networks/plugin_link.h"

namespace kettle::ads {

Json TestParams::toJson() const {
    const auto ids = [](const Hook& hook) {
        return Json{{"pid", orNull(hook.pid)}, {"sid", orNull(hook.sid)}, {"tid", orNull(hook.tid)}};
    };
    return {{"interstitial_params", ids(interstitial_params)},
            {"video_params", ids(video_params)},
            {"rewarded_video_params", ids(rewarded_video_params)},
            {"banner_params", ids(banner_params)}};
}

TestParams lib_ads_settings_test(std::string_view store, std::string_view provider) {
    const auto hook = [&](std::string_view name, AdType type) {
        const std::string stem = fmt::format("test-{}-{}-{}-", store, provider, name);
        return Hook{.p = std::string(provider),
                    .pid = stem + "pid",
                    .sid = stem + "sid",
                    .tid = stem + "tid",
                    .ty = type};
    };
    TestParams params{.init_params = InitParams::of(hook("app", AdType::Interstitial)),
                      .interstitial_params = hook("interstitial", AdType::Interstitial),
                      .video_params = hook("video", AdType::InterstitialVideo),
                      .rewarded_video_params = hook("rewarded", AdType::RewardedVideo),
                      .banner_params = hook("banner", AdType::Banner)};

    if (provider == "adcolony" || provider == "vungle") {
        params.init_params.sids = {*params.interstitial_params.sid, *params.rewarded_video_params.sid};
    } else if (provider == "huawei") {
        params.interstitial_params_i = hook("image", AdType::Interstitial);
        params.interstitial_params_v = hook("video", AdType::Interstitial);
    } else if (provider == "inmobi") {
        params.interstitial_params_2 = hook("interstitial2", AdType::Interstitial);
        params.rewarded_video_params_2 = hook("rewarded2", AdType::RewardedVideo);
    } else if (provider == "ironsource") {
        params.interstitial_params_do = {{"high", hook("high", AdType::Interstitial)},
                                         {"low", hook("low", AdType::Interstitial)}};
        params.rewarded_params_do = {{"main", hook("main", AdType::RewardedVideo)}};
    }
    return params;
}

}  // namespace kettle::ads
