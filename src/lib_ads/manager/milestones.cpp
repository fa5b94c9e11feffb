/*
 * Raises a saved count for each ad of an outside network and sends an analytics event for each
 * milestone reached. Count and sent marks share one record, which is saved once at the end.
 */
#include "lib_ads/manager/milestones.h"

#include <algorithm>

#include <fmt/core.h>

#include "frame/frame.h"
#include "lib_ads/manager/mediation.h"

namespace kettle::ads {
namespace {

constexpr std::array ADS_DISPLAYED_MILESTONES{1, 5, 10, 20, 30, 40, 50};
constexpr const char* kCounterKey = "ads_counter";
// Keeps a damaged file's count within an int.
constexpr double kHighestCount = 1e9;

}  // namespace

void Milestones::log_ads_displayed(std::string_view provider) {
    if (!logging) {
        mediation_.log("WARNING: log_ads_displayed logging is disabled !!!");
        return;
    }
    if (provider == XP_PROVIDER) return;

    Json counter = mediation_.data.get_data(kCounterKey);
    if (!counter.is_object()) counter = Json::object();
    const int count =
        static_cast<int>(std::clamp(json::number(counter["cnt"]).value_or(0), 0.0, kHighestCount)) + 1;
    counter["cnt"] = count;
    // Goes through all milestones up to the count, so one that was missed is made up for. At a
    // count of 12 with no marks, the events for 1, 5 and 10 all go out in this call.
    for (const int milestone : ADS_DISPLAYED_MILESTONES) {
        const std::string name = fmt::format("ads_displayed_{:02}", milestone);
        if (milestone > count || json::isSet(json::field(counter, name))) continue;
        mediation_.frame.utils.logEvent(name, Json::object());
        counter[name] = true;
    }
    mediation_.data.set_data(kCounterKey, std::move(counter));
}

}  // namespace kettle::ads
