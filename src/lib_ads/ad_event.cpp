/*
 * Turns an ad event into a JSON event on the engine's bus, and reads one back from there. Both
 * ways go through one table of action names, so an action survives the round trip only while that
 * table is in step with the enum.
 */
#include "lib_ads/ad_event.h"

#include <algorithm>
#include <array>

#include "engine/engine.h"
#include "engine/io/bus.h"

namespace kettle::ads {
namespace {

// Indexed by the value of Action: "clicked" stands at 5, as Action::Clicked does.
constexpr std::array<std::string_view, 7> kActionNames{"preload", "displayed", "closed",   "playback_ended",
                                                       "show",    "clicked",   "is_loaded"};

}  // namespace

std::string_view nameOf(Action action) {
    return kActionNames.at(static_cast<std::size_t>(action));
}

void AdEvent::dispatch(const Engine& engine) const {
    Json event = {{"name", name}, {"action", nameOf(action)}};
    if (!provider.empty()) event["provider"] = provider;
    // A known false is sent too; only an unset success is left out.
    if (success) event["success"] = *success;
    if (!info.is_null()) event["info"] = info;
    if (!pluginEvent.is_null()) event["_event"] = pluginEvent;
    if (!data.is_null()) event["data"] = data;
    engine.bus().dispatch(event);
}

std::optional<AdEvent> AdEvent::read(const Json& event) {
    const auto* action = std::ranges::find(kActionNames, json::textForm(json::field(event, "action")));
    if (action == kActionNames.end()) return std::nullopt;
    // A missing success is read as false and not as unset.
    return AdEvent{.provider = json::text(json::field(event, "provider")).value_or(""),
                   .action = static_cast<Action>(action - kActionNames.begin()),
                   .success = json::field(event, "success") == true};
}

}  // namespace kettle::ads
