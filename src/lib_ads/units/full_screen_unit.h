#pragma once

#include "lib_ads/units/ad_unit.h"

namespace kettle::ads {

class AdAudio;
class AdLoadingScreen;
class BannerUnit;
class Milestones;
class PanelUnit;

// What a full-screen ad disturbs or sets off.
struct Surroundings {
    BannerUnit& banner;
    PanelUnit& panel;
    AdLoadingScreen& loadingScreen;
    AdAudio& audio;
    Milestones& milestones;
};

// The waterfall of an ad that takes the whole screen. It keeps one ad loaded, hears only the provider that it
// has asked, and shows each hook no more often than its cap until the loop has come round.
class FullScreenUnit : public AdUnit {
protected:
    FullScreenUnit(Mediation& mediation, Unit unit, std::string_view eventName,
                   const Surroundings& surroundings)
        : AdUnit(mediation, unit, eventName), around_(surroundings) {}

    // The position to try: the candidate, or at the loop's end one that was put off. Nothing when all is
    // tried.
    std::optional<std::size_t> resolve(RoadMap& map, std::size_t candidate) const;
    [[nodiscard]] static bool anyCapped(const RoadMap& map);
    // Clears the counts, and waits for the next loop: briefly when it was caps that ended this one.
    void startOver(RoadMap& map);

    // Reasons to pass the current placement over.
    [[nodiscard]] bool reachedCap(const Placement& placement) const;
    // Puts it off to the end of the loop, if it must not follow its own provider's last ad.
    bool putOff(RoadMap& map, const Placement& placement) const;
    // `Again` when its provider is not ready or cannot load it.
    Step load(RoadMap& map, const Placement& placement) const;

    // Takes the event as the answer for the current position; false when nobody was waiting for it.
    bool acceptPreload(RoadMap& map, const AdEvent& event);
    // Then stops waiting for it: the timer goes, and a fill ends the loop.
    void endPreload(RoadMap& map, bool filled);

    // Without changing whether the game wants them.
    void hideInlineAds() const;
    void present(RoadMap& map, Placement& placement, const Adapter::Operation& show) const;
    void bringBannerBack() const;

    Surroundings around_;

private:
    [[nodiscard]] std::string_view logName() const {
        return unit() == Unit::Video ? "rewarded video" : "interstitial";
    }
    void shareCount(RoadMap& map, const Placement& shown) const;
};

}  // namespace kettle::ads
