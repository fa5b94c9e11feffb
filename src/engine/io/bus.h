#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/signal.h"
#include "engine/io/json_fwd.h"

namespace kettle {

// The app-wide event bus. An event is an object whose member "name" says who hears it.
class Bus {
public:
    Listener listen(Owner& owner, std::string_view name, std::function<void(const Json&)> handler);

    // The listeners run inside the call, oldest first. An event without a name is dropped.
    void dispatch(const Json& event);
    // An event that has only its name.
    void announce(std::string_view name);

    // Hears every event before its listeners do.
    Signal<void(const Json&)> dispatched;

private:
    std::map<std::string, Signal<void(const Json&)>, std::less<>> listeners_;
};

}  // namespace kettle
