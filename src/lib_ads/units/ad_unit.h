#pragma once

#include <memory>
#include <optional>

#include "engine/core/owner.h"
#include "lib_ads/ad_event.h"
#include "lib_ads/manager/mediation.h"
#include "lib_ads/manager/road_map.h"

namespace kettle::ads {

// What every waterfall has: a road map, the gate that opens with its first preload, one timer, and the walk
// from hook to hook.
class AdUnit : protected Owner {
public:
    // Refuses everything until `install`.
    void close() { gate_ = Gate::Closed; }
    // Takes its hooks from newly applied settings. It serves once its timer has fired.
    void install(std::vector<Placement> placements);

    [[nodiscard]] bool ad_unit_enabled() const;
    // Without a delay it only cancels.
    void set_preload_timer(std::optional<Seconds> delay = {});
    // Null without hooks.
    [[nodiscard]] const RoadMap* road_map() const { return map_.get(); }

protected:
    enum class Step { Done, Again };
    // Hold one while calling out: whoever hears an adapter's events may have the settings applied again.
    using RoadMapRef = std::shared_ptr<RoadMap>;

    AdUnit(Mediation& mediation, Unit unit, std::string_view eventName);

    // Tries the next position, and says whether the one after it is wanted at once.
    virtual Step step() = 0;
    virtual void onTimer() = 0;
    virtual void onAdEvent(const AdEvent& event) = 0;

    // Takes steps until a load has started or the loop is over.
    void walk();

    [[nodiscard]] bool can_serve() const;
    // The road map, when the unit can serve and has one.
    [[nodiscard]] RoadMapRef serving() const;
    // Also after the timer has fired, until it is set or cancelled again.
    [[nodiscard]] bool hasTimerEntry() const { return timer_.has_value(); }

    // Makes it the current position, and the start of a loop when none is under way.
    Placement& moveTo(RoadMap& map, std::size_t position, std::string_view loopName) const;
    void recordAnswer(Placement& placement, bool success) const;
    [[nodiscard]] bool recentlyFailed(const Placement& placement) const;
    // Null unless the hook's provider is ready and offers that for its type.
    [[nodiscard]] const Adapter::Operation* loadOperation(const Hook& hook) const;
    [[nodiscard]] const Adapter::Operation* showOperation(const Hook& hook) const;

    [[nodiscard]] Unit unit() const { return unit_; }
    [[nodiscard]] RoadMapRef map() const { return map_; }

    Mediation& mediation_;
    const Logger& log_;

private:
    enum class Gate { Closed, Waiting, Open };

    [[nodiscard]] bool switchedOn() const;
    void onPreloadTimer(Seconds delay);

    Unit unit_;
    std::string_view eventName_;
    RoadMapRef map_;
    Listener listener_;
    std::optional<Timer> timer_;
    Gate gate_ = Gate::Closed;
    int nestedWalks_ = 0;
    bool stepWanted_ = false;
};

}  // namespace kettle::ads
