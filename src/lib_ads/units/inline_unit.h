#pragma once

#include "lib_ads/units/ad_unit.h"

namespace kettle::ads {

// The waterfall of an ad that shares the screen with the game. It has no caps, stays with a hook for as long
// as that fills, and takes any provider's answer for the current one.
class InlineUnit : public AdUnit {
protected:
    enum class Attempt { Loading, PassedOver, LoopOver };

    // What the log calls its loop, at the start and at the end.
    struct LoopNames {
        std::string_view started;
        std::string_view stopped;
    };

    InlineUnit(Mediation& mediation, Unit unit, std::string_view eventName, LoopNames names)
        : AdUnit(mediation, unit, eventName), names_(names) {}

    // Loads the current hook again, or the next one.
    Attempt attempt(RoadMap& map, bool next);
    // Every hook whose provider has an adapter, started or not.
    void forEachHook(const std::function<void(const Adapter&, const Hook&)>& visit) const;

private:
    LoopNames names_;
};

}  // namespace kettle::ads
