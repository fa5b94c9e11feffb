#pragma once

#include "frame/ad_service.h"
#include "lib_ads/units/inline_unit.h"

namespace kettle {
class Image;
}

namespace kettle::ads {

// The banner, which the game puts away while it needs the space, and the decorative frame behind it.
class BannerUnit : public InlineUnit {
public:
    // The game and the services reach that flag through the ad service.
    BannerUnit(Mediation& mediation, bool& keep_banner_hidden);

    // False when refused, or when there is no further hook to try.
    bool show_banner(AdService::ShowBanner options);
    void hide_banner(AdService::HideBanner options);
    // At the edge that the first hook names.
    void show_banner_border();

private:
    Step step() override;
    void onTimer() override { show_banner({.keep_state = true}); }
    void onAdEvent(const AdEvent& event) override;

    // Whether the banner may show now; if so its frame is up.
    bool admit(bool keep_state);
    Attempt tryHook(bool next);
    // Tries the next hook, as a request of the banner's own. A refusal, which no pass-over can bring about,
    // counts as `Loading`: nothing more is to be tried.
    Attempt passOn();

    bool& keep_banner_hidden_;
    bool banner_border_enabled_;
    Handle<Image> banner_bg_;
};

}  // namespace kettle::ads
