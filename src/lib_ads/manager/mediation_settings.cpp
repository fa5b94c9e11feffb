/*
 * Keeps the mediation settings in force, taken from the cache, the built-in default or the ad
 * server. load_settings comes first, because both the update period and the version sent to the
 * server are read from the settings it loads. After that, should_update_settings tells whether a
 * download is due and get_remote_settings makes it. An answer replaces the settings and the cache
 * only if it is valid for this app and store; otherwise the old ones stay.
 */
#include "lib_ads/manager/mediation_settings.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "engine/io/http.h"
#include "engine/time/clock.h"
#include "frame/frame.h"
#include "lib_ads/device_facts.h"
#include "lib_ads/lib_ads_settings.h"
#include "lib_ads/manager/mediation.h"

namespace kettle::ads {
namespace {

constexpr std::string_view kCacheFile = "lib_ads_settings.json";
constexpr std::size_t kLongestVersion = 64;

// A single entry without one of these keys makes the whole settings invalid, not just that entry.
bool isComplete(const Json& entry) {
    return std::ranges::all_of(std::array{"p", "pid", "pr", "ty"},
                               [&](const char* key) { return json::isSet(json::field(entry, key)); });
}

// Whole numbers keep their plain form in the cache.
Json numberValue(double number) {
    // Below this limit a double holds whole numbers exactly and the cast stays in range. So 3.0
    // becomes 3, while 2.5, infinity and NaN remain doubles.
    constexpr double kLargestWhole = 1e15;
    const bool whole = std::trunc(number) == number && std::abs(number) < kLargestWhole;
    return whole ? Json(static_cast<std::int64_t>(number)) : Json(number);
}

// The version goes into the query as it is. One that broke the address would bar every later update.
bool fitsInQuery(std::string_view value) {
    // Lets through printable ASCII without spaces. "&" or "#" would end the value early: "12&x=1"
    // is refused, and get_settings_version then sends "0".
    return value.size() <= kLongestVersion &&
           std::ranges::all_of(value, [](char c) { return c > ' ' && c <= '~' && c != '&' && c != '#'; });
}

}  // namespace

// The result refers into `settings`, so it must not be used after those are replaced or destroyed.
const Json& storeEntries(const Json& settings, std::string_view store) {
    return json::field(json::field(settings, "s"), store);
}

MediationSettings::MediationSettings(Mediation& mediation)
    : Owner(mediation.frame.engine), mediation_(mediation) {}

// An empty array passes, which makes settings without any ads valid. An object passes without a
// look at its contents, and parse_settings takes no entries from it.
bool MediationSettings::servesThisBuild(const Json& settings) const {
    const Settings& build = mediation_.frame.nilopa_settings;
    if (json::field(settings, "a") != build.more_games_app_id) return false;
    const Json& entries = storeEntries(settings, build.targetPlatform);
    return entries.is_object() ||
           (entries.is_array() && std::all_of(entries.begin(), entries.end(), isComplete));
}

// The check comes first, so that the indexing below reaches only what is known to be there.
// Priorities are changed in place, and a second call on the same settings changes nothing more.
bool MediationSettings::settings_valid(Json& settings) const {
    if (!servesThisBuild(settings)) return false;
    Json& entries = settings["s"][mediation_.frame.nilopa_settings.targetPlatform];
    if (!entries.is_array()) return true;
    // One that is no number stays as it is, and parsing drops its entry.
    for (Json& entry : entries) {
        if (const std::optional<double> priority = json::number(entry["pr"]))
            entry["pr"] = numberValue(*priority);
    }
    return true;
}

void MediationSettings::load_settings() {
    // The cache is checked like a fresh answer, as it may be damaged or made for another app or
    // store. It is moved from only once it has passed.
    if (std::optional<Json> cached = mediation_.frame.utils.loadTable(kCacheFile);
        cached && settings_valid(*cached)) {
        settings_ = std::move(*cached);
        mediation_.log("remote settings file loaded");
    } else {
        // The default does not go through settings_valid here, so its priorities keep the form
        // they were written in.
        settings_ = json::decode(lib_ads_settings).value();
        mediation_.log("default settings file loaded");
    }
}

void MediationSettings::keepOnly(Json entries) {
    settings_["s"][mediation_.frame.nilopa_settings.targetPlatform] = std::move(entries);
}

// Without a saved stamp an update is due at once. With "uh" at 24 the period is 86400 seconds: a
// stamp 90000 seconds old is due, one of 3600 is not. A missing "uh" gives a period of zero, so it
// is due every time. The debugging flag is looked at last and overrules everything, debug builds
// included.
bool MediationSettings::should_update_settings() const {
    bool due = true;
    if (const std::optional<double> lastUpdate = json::number(mediation_.data.get_data("last_update"))) {
        // The absolute value keeps a stamp from the future, left by a clock that was set back,
        // from putting off updates until that time comes.
        const Seconds age = std::chrono::abs(mediation_.now() - Seconds(*lastUpdate));
        const Seconds period = Seconds(1h) * json::number(json::field(settings_, "uh")).value_or(0);
        mediation_.log(fmt::format("Time since last settings update: {}", age.count()));
        due = mediation_.frame.nilopa_settings.debug || age >= period;
    }
    if (get_remote_settings_disabled) {
        mediation_.log("get_remote_settings FORCE DISABLED !!!");
        due = false;
    }
    mediation_.log(fmt::format("Should update settings: {}", due));
    return due;
}

// The first entry's version stands for the whole list. Anything missing or unfit for the query
// leaves "0".
std::string MediationSettings::get_settings_version() const {
    std::string version = "0";
    const Json& entries = storeEntries(settings_, mediation_.frame.nilopa_settings.targetPlatform);
    if (servesThisBuild(settings_) && entries.is_array() && !entries.empty()) {
        const std::optional<std::string> given = json::text(json::field(entries.front(), "v"));
        if (given && fitsInQuery(*given)) version = *given;
    }
    mediation_.log("Settings version: " + version);
    return version;
}

std::string MediationSettings::url() const {
    const Settings& build = mediation_.frame.nilopa_settings;
    std::string url = download_settings_url.value_or(build.network_mode + build.hosts.adServer +
                                                     "/ads/get_settings_v3.php");
    url += fmt::format("?app={}&store={}&version={}&{}&as={}", build.more_games_app_id, build.targetPlatform,
                       get_settings_version(), versionQuery(mediation_.frame),
                       mediation_.frame.session.ageSignal());
    if (build.admob_mediation || build.ironsource_mediation) url += "&med=1";
    return url;
}

// The answer is taken in before `then` runs, so `then` finds the new settings in force, or the old
// ones after a failure.
void MediationSettings::get_remote_settings(Callback then) {
    const Settings& build = mediation_.frame.nilopa_settings;
    if (build.targetPlatform.empty() || build.more_games_app_id.empty()) return;
    const std::string address = url();
    mediation_.log("Download url: " + address);
    engine().http().get(*this, address, [this, then = std::move(then)](const HttpResponse& response) {
        on_remote_settings(response);
        then();
    });
}

void MediationSettings::on_remote_settings(const HttpResponse& response) {
    if (response.isError) {
        mediation_.log("Remote settings download error!");
        return;
    }
    // Stamped before the body is checked: an answer without usable settings still starts a new
    // period, while a download error leaves the stamp alone and the update stays due.
    mediation_.data.set_data("last_update", engine().clock().epochSeconds());
    std::optional<Json> answer = json::decode(response.body);
    if (!answer || !settings_valid(*answer)) {
        mediation_.log("No updated settings!");
        return;
    }
    // They hold for this run even when the cache cannot be written.
    settings_ = std::move(*answer);
    mediation_.frame.utils.saveTable(settings_, kCacheFile);
    mediation_.log("Settings updated!");
}

}  // namespace kettle::ads
