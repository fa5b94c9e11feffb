/*
 * Passes each named event to the dispatched signal and then to the listeners of its name.
 */
#include "engine/io/bus.h"

#include "engine/io/json.h"

namespace kettle {

Listener Bus::listen(Owner& owner, std::string_view name, std::function<void(const Json&)> handler) {
    return listeners_[std::string(name)].connect(owner, std::move(handler));
}

void Bus::dispatch(const Json& event) {
    const auto name = json::text(json::field(event, "name"));
    if (!name) return;
    dispatched.emit(event);
    // Uses find() and not [], so a name without listeners adds no entry to the map.
    if (const auto found = listeners_.find(*name); found != listeners_.end()) found->second.emit(event);
}

void Bus::announce(std::string_view name) {
    dispatch({{"name", name}});
}

}  // namespace kettle
