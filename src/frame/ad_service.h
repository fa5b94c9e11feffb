#pragma once

#include <string_view>

namespace kettle {

// What the game and the services ask of the ad manager. As it stands it is an app without ads.
class AdService {
public:
    struct HideBanner {
        bool destroy = false;
        bool keep_state = false;
    };
    struct ShowBanner {
        bool next = false;
        bool keep_state = false;
    };

    virtual ~AdService() = default;

    virtual void hide_banner(HideBanner /*options*/) {}
    // False when refused.
    virtual bool show_banner(ShowBanner /*options*/) { return false; }
    virtual bool check_will_show_interstitial(std::string_view /*hookName*/) { return false; }
    virtual bool show_interstitial(std::string_view /*hookName*/) { return false; }

    // While it is set, no banner comes back by itself.
    bool keep_banner_hidden = false;
};

}  // namespace kettle
