/*
 * Reads a unit's placements out of their hooks, sorts them by priority, and keeps the state of its
 * waterfall. The order is fixed at construction, so `counter` and the numbers in `skipped` stay
 * valid as positions in `hooks`.
 */
#include "lib_ads/manager/road_map.h"

#include <algorithm>

namespace kettle::ads {

// The fields are read from `hook`, not from `itsHook`, which has been moved from by then; `hook`
// must therefore stay the first member.
Placement::Placement(Hook itsHook)
    : hook(std::move(itsHook)),
      pr(json::number(hook.field("pr")).value_or(0)),
      cap(json::number(hook.field("cap")).value_or(DEFAULT_CAP)),
      fpe(hook.field("fpe") == 1),
      firstShow(json::number(hook.field("s")) == 1) {}

RoadMap::RoadMap(std::vector<Placement> placements) : hooks(std::move(placements)) {
    // Stable, so equal priorities keep the order they came in: `pr` 2, 1, 1 puts the second hook
    // first and the third next.
    std::ranges::stable_sort(hooks, {}, &Placement::pr);
}

Placement* RoadMap::at(std::size_t position) {
    return position >= 1 && position <= hooks.size() ? &hooks[position - 1] : nullptr;
}

Placement* RoadMap::loaded() {
    Placement* placement = current();
    return placement != nullptr && placement->success ? placement : nullptr;
}

void RoadMap::clearCounts() {
    for (Placement& placement : hooks) placement.displayed = 0;
}

// `starting_id` and each placement's `success` and `last_try` outlast the reset.
void RoadMap::reset_roadmap() {
    clearCounts();
    counter = 0;
    listen_to.reset();
    last_provider_shown.reset();
    skipped.clear();
    mode = Mode::Normal;
}

Json RoadMap::toJson() const {
    Json map = {{"counter", counter}, {"skipped", skipped}};
    if (starting_id) map["starting_id"] = *starting_id;
    if (listen_to) map["listen_to"] = *listen_to;
    if (last_provider_shown) map["last_provider_shown"] = *last_provider_shown;
    if (mode == Mode::Skipped) map["mode"] = "skipped";
    for (const Placement& placement : hooks) {
        Json& hook = map["hooks"].emplace_back(placement.hook.fields);
        hook["displayed"] = placement.displayed;
        hook["success"] = placement.success;
        if (placement.last_try) hook["last_try"] = placement.last_try->count();
    }
    return map;
}

}  // namespace kettle::ads
