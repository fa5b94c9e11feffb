#pragma once

#include <string_view>

namespace kettle::ads {

// Which networks a build may use, by store. The "_orig" entries keep the full line-ups to switch back to.
inline constexpr std::string_view lib_ads_config = R"({
    "play": {"nilopa": true},
    "play_orig": {
        "nilopa": true, "admob": true, "inmobi": true, "ironsource": true, "kidoz": true,
        "superawesome": true, "unityads": true, "vungle": true,
        "adcolony": false, "applovin": false, "chartboost": false
    },
    "amazon": {
        "nilopa": true, "adcolony": true, "admob": true,
        "applovin": false, "avocarrot": false, "chartboost": false, "fyber": false, "inmobi": false,
        "ironsource": false, "kidoz": false, "mobvista": false, "mytarget": false, "onemobile": false,
        "smaato": false, "startapp": false, "superawesome": false, "unityads": false, "vungle": false
    },
    "itunes": {"nilopa": true, "ironsource": true},
    "itunes_orig": {
        "nilopa": true, "admob": true, "inmobi": true, "ironsource": true, "kidoz": true,
        "superawesome": true, "unityads": true, "vungle": true,
        "adcolony": false, "applovin": false, "chartboost": false, "mobvista": false, "mytarget": false
    },
})";

}  // namespace kettle::ads
