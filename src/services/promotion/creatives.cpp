#include "services/promotion/creatives.h"

#include <algorithm>

#include "engine/display/display.h"
#include "engine/io/json.h"
#include "services/promotion/stored_list.h"

namespace kettle::promotion {
namespace {

constexpr double kDefaultDisplaySeconds = 60;
constexpr double kDefaultIconSide = 34;
constexpr double kLongestSide = 10000;

// A side that is no sensible length counts as absent.
std::optional<double> sideOf(const Json& value, std::optional<double> fallback) {
    const auto side = json::number(value);
    return side && *side > 0 && *side <= kLongestSide ? side : fallback;
}

std::optional<RemotePicture> readPicture(const Json& picture, const Display& display,
                                         std::optional<double> defaultSide = {}) {
    const auto url = json::text(json::field(picture, display.imageSuffix().empty() ? "image" : "image_hd"));
    const auto width = sideOf(json::field(picture, "width"), defaultSide);
    const auto height = sideOf(json::field(picture, "height"), defaultSide);
    if (!url || !width || !height) return std::nullopt;
    return RemotePicture{*url, {static_cast<float>(*width), static_cast<float>(*height)}};
}

// Whether every key of `part` has an equal value in `whole`.
bool isContainedIn(const Json& part, const Json& whole) {
    if (!part.is_object()) return part == whole;
    return whole.is_object() &&
           std::ranges::all_of(part.get_ref<const Json::object_t&>(), [&](const auto& member) {
               return member.second == json::field(whole, member.first);
           });
}

bool isSameEntry(const Json& known, const Json& fresh) {
    // A damaged stored list may hold anything in the place of an entry.
    if (!known.is_object()) return known == fresh;
    return std::ranges::all_of(known.get_ref<const Json::object_t&>(), [&](const auto& member) {
        return isContainedIn(member.second, json::field(fresh, member.first));
    });
}

}  // namespace

std::optional<PromotedApp> readPromotedApp(const Json& entry, const Display& display) {
    const Box view = display.visibleArea();
    const char* creativeKey = view.width() < view.height() ? "image_portrait" : "image_landscape";
    const auto position = json::number(json::field(entry, "position"));
    const auto icon = readPicture(json::field(entry, "icon"), display, kDefaultIconSide);
    const auto creative = readPicture(json::field(entry, creativeKey), display);
    if (!position || !icon || !creative) return std::nullopt;

    const double seconds = json::number(json::field(entry, "display_time")).value_or(0);
    return PromotedApp{
        .app_sku = json::text(json::field(entry, "app_sku")).value_or(""),
        .app_name = json::text(json::field(entry, "app_name")).value_or(""),
        .app_url = json::text(json::field(entry, "app_url")),
        .position = *position,
        .display_time = 1s * (seconds > 0 ? seconds : kDefaultDisplaySeconds),
        .icon = *icon,
        .creative = *creative,
    };
}

std::vector<Json> showableEntries(const Json& list, const Display& display) {
    std::vector<Json> entries = entriesOf(json::field(list, "assets_data"));
    std::erase_if(entries, [&](const Json& entry) { return !readPromotedApp(entry, display); });
    std::ranges::stable_sort(entries, {},
                             [](const Json& entry) { return json::number(json::field(entry, "position")); });
    return entries;
}

std::vector<PromotedApp> promotedApps(const Json& list, const Display& display) {
    std::vector<PromotedApp> apps;
    for (const Json& entry : showableEntries(list, display)) {
        if (auto app = readPromotedApp(entry, display)) apps.push_back(std::move(*app));
    }
    return apps;
}

bool isSameList(const Json& known, const Json& fresh) {
    const Json& knownControl = json::field(known, "control_data");
    const Json& freshControl = json::field(fresh, "control_data");
    return json::isSet(knownControl) && json::isSet(freshControl) &&
           isContainedIn(freshControl, knownControl) &&
           std::ranges::equal(entriesOf(json::field(known, "assets_data")),
                              entriesOf(json::field(fresh, "assets_data")), isSameEntry);
}

}  // namespace kettle::promotion
