/*
 * Sends events and screens to whichever plugins have been loaded. The init methods fill the plugin
 * pointers when the settings allow it, and the reporting methods skip a pointer that is still
 * null, so reporting before an init does no harm but misses that service. `logEvent` and
 * `logScreen` share one path: check, debug log, plugins, then the bus. `log` stands apart, serving
 * its one plugin without the bus.
 */
#include "frame/utils/analytics.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/io/bus.h"
#include "engine/native/device.h"
#include "engine/native/plugin.h"
#include "engine/native/plugins.h"
#include "frame/frame.h"

namespace kettle {
namespace {

// Bytes that Firebase takes.
constexpr std::size_t kNameLimit = 40;
constexpr std::size_t kValueLimit = 100;

// Recognised by shape alone: an object with both keys counts, whatever they hold.
bool isTypedValue(const Json& value) {
    return value.is_object() && value.contains("value") && value.contains("kind");
}

// In UTF-8 the bytes after the first of a character have 10 as their top bits. For the two bytes
// C3 A9, the mask gives C0 for the first and 80 for the second, so just the second continues a
// character.
bool continuesCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
}

}  // namespace

bool Analytics::init_google_analytics() {
    const Settings& settings = frame_.nilopa_settings;
    const std::string trackingId = settings.gaId.value_or("");
    if (!settings.adsOn() || trackingId.empty() || !settings.google_analytics) return false;
    log_("init_google_analytics");
    google_ = frame_.engine.plugins().load("plugin.googleAnalytics");
    // The answer is about the settings, so it is true even when the plugin could not be loaded.
    if (google_ != nullptr) google_->call("init", settings.appName, trackingId);
    return true;
}

bool Analytics::init_firebase_analytics() {
    const Settings& settings = frame_.nilopa_settings;
    if (!settings.adsOn() || !settings.google_firebase) return false;
    log_("init_firebase");
    // Counts as started, but `firebase_` stays null, so later events pass this service by.
    if (frame_.engine.device().isSimulator() || !settings.nativeBuild) return true;
    firebase_ = frame_.engine.plugins().load("plugin.firebaseAnalytics");
    if (firebase_ != nullptr) {
        firebase_->call("init");
        firebase_->call("SetDebugMode", settings.debug);
    }
    return true;
}

void Analytics::init_gameanalytics(SceneManagerKind sceneManager) {
    const Settings& settings = frame_.nilopa_settings;
    // Both keys are required. Unlike the other two services, this one does not depend on ads being
    // on.
    if (settings.gameanalytics_game_key.empty() || settings.gameanalytics_secret_key.empty()) return;
    gameAnalytics_ = frame_.engine.plugins().load("plugin.gameanalytics");
    if (gameAnalytics_ == nullptr) return;

    const bool vendorId =
        settings.targetPlatform == "itunes" && settings.ios_use_vendor_identifier_for_gameanalytics;
    gameAnalytics_->call(
        "set_options",
        Json{{"debug", settings.debug},
             {"run_in_simulator", true},
             {"scene_manager", sceneManager == SceneManagerKind::Current ? "current" : "older"},
             {"submit_scene_changes", true},
             {"submit_system_info", true},
             {"submit_unhandled_errors", true},
             {"use_vendor_identifier", vendorId}});
    gameAnalytics_->call("init", Json{{"game_key", settings.gameanalytics_game_key},
                                      {"secret_key", settings.gameanalytics_secret_key},
                                      {"build_name", settings.app_version}});
}

// True means the event got past the checks and onto the bus, even if no plugin is loaded. A null
// `params` is turned away, while an empty object is accepted.
bool Analytics::logEvent(const std::string& category, const Json& params,
                         const std::optional<std::string>& value) {
    if (!frame_.nilopa_settings.adsOn() || category.empty() || params.is_null()) return false;
    const std::string paramsText = json::textForm(params);
    const std::string valueText = value.value_or("nil");
    log_(fmt::format("logEvent analytics category : {} {} {}", category, paramsText, valueText));
    if (google_ != nullptr) google_->call("logEvent", category, paramsText, valueText);
    if (params.is_structured()) frame_.utils.print_r(params, "## logEvent: " + category);
    if (firebase_ != nullptr) logToFirebase(category, params, value);
    announce(category, params);
    return true;
}

bool Analytics::logScreen(const std::string& name) {
    if (!frame_.nilopa_settings.adsOn() || name.empty()) return false;
    log_("logScreen analytics screen_name : " + name);
    if (google_ != nullptr) google_->call("logScreenName", name);
    if (firebase_ != nullptr) firebase_->call("LogScreen", name);
    // Listeners on the bus see a screen as an event with this fixed name, and find the screen
    // itself in the parameters.
    announce("screen_view", {{"screen_name", name}});
    return true;
}

bool Analytics::log(const Json& event, const std::string& category) {
    // An event without an `event_id` is dropped here and answered with false.
    if (gameAnalytics_ == nullptr || !json::isSet(json::field(event, "event_id"))) return false;
    gameAnalytics_->call("newEvent", category, event);
    return true;
}

void Analytics::logToFirebase(const std::string& category, const Json& params,
                              const std::optional<std::string>& value) {
    // Errors, such as those from `ErrorHandler`, go out as one text with `value` after a space.
    // They skip the shortening below, so a stack trace is passed on whole.
    if (category == "errors") {
        firebase_->call("LogError", json::textForm(params) + (value ? " " + *value : ""));
        return;
    }

    // A single value becomes a table with one entry, the value as its key: `level` with the value
    // `3` gives level = 3, and without a value level = not_set.
    const Json table =
        params.is_structured() ? params : Json{{json::textForm(params), value.value_or("not_set")}};
    // One typed entry switches the whole event to the typed call, and then every nested table in
    // it is passed as it is. Otherwise nested tables are turned into text.
    const bool typed = std::any_of(table.begin(), table.end(), isTypedValue);
    Json prepared = Json::object();
    for (const auto& entry : table.items()) {
        const Json& given = entry.value();
        const bool unchanged = given.is_boolean() || given.is_number() || (typed && given.is_structured());
        // Names that become equal once shortened share a slot, and the later entry wins.
        Json& slot = prepared[firebaseText(entry.key(), kNameLimit)];
        slot = unchanged ? given : Json(firebaseText(json::textForm(given), kValueLimit));
    }
    firebase_->call(typed ? "LogEvent_typed" : "LogEvent", category, prepared);
}

// Puts spaces for line breaks and cuts to `limit` bytes without splitting a character. With a
// limit of 100 and a two-byte character at bytes 99 and 100, text[100] continues a character, so
// the limit drops to 99 and the character goes entirely. Shorter texts keep their length.
std::string Analytics::firebaseText(std::string text, std::size_t limit) const {
    std::ranges::replace(text, '\n', ' ');
    // Half a character would make the whole text invalid.
    while (limit > 0 && limit < text.size() && continuesCharacter(text[limit])) --limit;
    text.resize(std::min(text.size(), limit));
    log_("firebase_prep_string: " + text);
    return text;
}

// Carries the parameters as the caller gave them, without the shortening done for Firebase.
void Analytics::announce(const std::string& name, const Json& params) {
    frame_.engine.bus().dispatch({{"name", "analytics_event"}, {"log_name", name}, {"log_params", params}});
}

}  // namespace kettle
