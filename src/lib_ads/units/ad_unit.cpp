#include "lib_ads/units/ad_unit.h"

#include <fmt/core.h>

#include "engine/core/signal.h"
#include "frame/frame.h"

namespace kettle::ads {
namespace {

// An adapter that fails inside its load call starts the next walk inside the last. From this depth on the
// innermost walk takes the step when the call has returned, so no list of hooks can exhaust the stack.
constexpr int kMostNestedWalks = 8;

struct Operations {
    Adapter::Operation Adapter::*load;
    Adapter::Operation Adapter::*show;
};

Operations operationsFor(AdType type) {
    switch (type) {
        case AdType::InterstitialVideo: return {&Adapter::load_video, &Adapter::show_video};
        case AdType::RewardedVideo: return {&Adapter::load_rewarded_video, &Adapter::show_rewarded_video};
        case AdType::Banner: return {&Adapter::load_banner, &Adapter::show_banner};
        case AdType::Panel: return {&Adapter::load_panel, &Adapter::show_panel};
        case AdType::Interstitial: break;
    }
    return {&Adapter::load_interstitial, &Adapter::show_interstitial};
}

const Adapter::Operation* offered(const Adapter* adapter, Adapter::Operation Adapter::*operation) {
    return adapter != nullptr && adapter->*operation ? &(adapter->*operation) : nullptr;
}

}  // namespace

AdUnit::AdUnit(Mediation& mediation, Unit unit, std::string_view eventName)
    : Owner(mediation.frame.engine),
      mediation_(mediation),
      log_(mediation.log),
      unit_(unit),
      eventName_(eventName) {}

void AdUnit::install(std::vector<Placement> placements) {
    gate_ = Gate::Waiting;
    listener_.cancel();
    map_.reset();
    if (placements.empty()) {
        log_(fmt::format("removing adunit type due to no hooks: {}", nameOf(unit_)));
        return;
    }
    map_ = std::make_shared<RoadMap>(std::move(placements));
    listener_ = onEvent(eventName_, [this](const Json& sent) {
        if (const std::optional<AdEvent> event = AdEvent::read(sent)) onAdEvent(*event);
    });
}

bool AdUnit::switchedOn() const {
    return unit_ == Unit::Video ? mediation_.anyAdsOn() : mediation_.adsOn();
}

bool AdUnit::ad_unit_enabled() const {
    return mediation_.patch || (map_ && switchedOn());
}

void AdUnit::set_preload_timer(std::optional<Seconds> delay) {
    if (timer_) {
        log_(fmt::format("removing preload timer for: {}", nameOf(unit_)));
        timer_->cancel();
        timer_.reset();
    }
    if (!delay || !ad_unit_enabled()) return;
    log_(fmt::format("setting preload timer for: {} {}", nameOf(unit_), delay->count()));
    timer_ = after(*delay, [this, delay] { onPreloadTimer(*delay); });
}

void AdUnit::onPreloadTimer(Seconds delay) {
    log_(fmt::format("preload_timer fired for: {} {}", nameOf(unit_), delay.count()));
    if (!mediation_.initialized || !map_ || gate_ == Gate::Closed) return;
    gate_ = Gate::Open;
    onTimer();
}

void AdUnit::walk() {
    stepWanted_ = true;
    if (nestedWalks_ == kMostNestedWalks) return;
    ++nestedWalks_;
    guarded(engine(), [this] {
        while (std::exchange(stepWanted_, false)) {
            if (step() == Step::Again) stepWanted_ = true;
        }
    });
    --nestedWalks_;
}

bool AdUnit::can_serve() const {
    if (!mediation_.initialized) {
        log_("Not initialized - cant serve ads!");
    } else if (!switchedOn()) {
        log_("Ads disabled - cant serve ads!");
    } else if (gate_ != Gate::Open) {
        log_(fmt::format("{} not ready yet - cant serve ads!", nameOf(unit_)));
    } else {
        return true;
    }
    return false;
}

AdUnit::RoadMapRef AdUnit::serving() const {
    // The gate opens only for a unit with a road map.
    return can_serve() ? map_ : nullptr;
}

Placement& AdUnit::moveTo(RoadMap& map, std::size_t position, std::string_view loopName) const {
    map.counter = position;
    if (!map.starting_id) {
        map.starting_id = position;
        log_(fmt::format("set {} counter: {}", loopName, position));
    }
    return *map.current();
}

void AdUnit::recordAnswer(Placement& placement, bool success) const {
    placement.last_try = mediation_.now();
    placement.success = success;
}

bool AdUnit::recentlyFailed(const Placement& placement) const {
    return !placement.success && placement.last_try &&
           mediation_.now() - *placement.last_try < mediation_.tuning.NO_FILL_RETRY_TIME;
}

const Adapter::Operation* AdUnit::loadOperation(const Hook& hook) const {
    return offered(mediation_.providers.provider_ready(hook.p), operationsFor(hook.ty).load);
}

const Adapter::Operation* AdUnit::showOperation(const Hook& hook) const {
    return offered(mediation_.providers.provider_ready(hook.p), operationsFor(hook.ty).show);
}

}  // namespace kettle::ads
