/*
 * Takes an inline ad's waterfall forward by one attempt: it finds the hook, asks for its load
 * operation and reports whether a load began, the hook was passed over or the loop came round.
 */
#include "lib_ads/units/inline_unit.h"

#include <fmt/core.h>

namespace kettle::ads {

InlineUnit::Attempt InlineUnit::attempt(RoadMap& map, bool next) {
    // Counter 0 means that no hook is current yet, so even a request to reload must move on first;
    // current() is dereferenced below.
    if (next || map.counter == 0) {
        const std::size_t position = map.nextPosition();
        if (map.starting_id == position) {
            log_(fmt::format("stop {} loop at counter: {}", names_.stopped, position));
            map.starting_id.reset();
            return Attempt::LoopOver;
        }
        moveTo(map, position, names_.started);
    }
    const Placement& placement = *map.current();
    const Adapter::Operation* load = loadOperation(placement.hook);
    if (load == nullptr || recentlyFailed(placement)) return Attempt::PassedOver;
    (*load)(placement.hook);
    return Attempt::Loading;
}

void InlineUnit::forEachHook(const std::function<void(const Adapter&, const Hook&)>& visit) const {
    const RoadMapRef held = map();
    if (!held) return;
    for (const Placement& placement : held->hooks) {
        if (const Adapter* adapter = mediation_.providers.adapterOf(placement.hook.p))
            visit(*adapter, placement.hook);
    }
}

}  // namespace kettle::ads
