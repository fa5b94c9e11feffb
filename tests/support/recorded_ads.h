#pragma once

#include <string>
#include <vector>

#include "frame/ad_service.h"

namespace kettle::test {

// Stands where the ad manager does, to show what the game asks of it.
struct RecordedAds : AdService {
    void hide_banner(HideBanner /*options*/) override { bannerHidden = true; }
    bool show_banner(ShowBanner /*options*/) override {
        bannerHidden = false;
        return true;
    }
    bool check_will_show_interstitial(std::string_view /*hookName*/) override { return adDue; }
    bool show_interstitial(std::string_view hookName) override {
        interstitials.emplace_back(hookName);
        return adDue;
    }

    bool adDue = false;
    bool bannerHidden = false;
    std::vector<std::string> interstitials;
};

}  // namespace kettle::test
