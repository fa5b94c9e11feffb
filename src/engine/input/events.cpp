/*
 * Turns system events into their names and back, both through one table.
 */
#include "engine/input/events.h"

#include <algorithm>
#include <array>

namespace kettle {
namespace {

// The position is the enumerator's value, so the order must match SystemEvent: Suspend is 1 and
// finds "applicationSuspend".
constexpr std::array<std::string_view, 4> kSystemEventNames{"applicationStart", "applicationSuspend",
                                                            "applicationResume", "applicationExit"};

}  // namespace

std::string_view nameOf(SystemEvent event) {
    // A value outside the table makes at() throw.
    return kSystemEventNames.at(static_cast<std::size_t>(event));
}

std::optional<SystemEvent> systemEventNamed(std::string_view name) {
    const auto* found = std::ranges::find(kSystemEventNames, name);
    if (found == kSystemEventNames.end()) return std::nullopt;
    return static_cast<SystemEvent>(found - kSystemEventNames.begin());
}

}  // namespace kettle
