/*
 * Passes app events on to a native plugin and keeps a small JSON table on disk for what must
 * outlast a run: the first opening and the ad counter. init() hands over the credentials, then
 * listens on three event channels and loads the table. Displayed ads go through onAd() to the
 * counter and its milestones, analytics events through onAnalytics() and the settings' list, and
 * both end in log_event(). plugin_ is null when the service is off or could not be loaded, and the
 * logging methods then refuse.
 */
#include "services/lib_singular.h"

#include <algorithm>
#include <array>

#include <fmt/core.h>

#include "engine/native/device.h"
#include "engine/native/plugin.h"
#include "engine/native/plugins.h"
#include "engine/time/clock.h"
#include "frame/frame.h"

namespace kettle {
namespace {

constexpr const char* kDataFile = "singular.json";
constexpr const char* kHouseAds = "nilopa";
constexpr const char* kNotReady = "plugin not ready";

struct Milestone {
    const char* name;
    int count;
};
// The names double as keys in the stored counter, where they mark a milestone as sent; renaming
// one would send it again to players who have passed it.
constexpr std::array<Milestone, 4> kMilestones{{
    {"ads_displayed_01", 1},
    {"ads_displayed_05", 5},
    {"ads_displayed_10", 10},
    {"ads_displayed_20", 20},
}};
// Keeps the stored number within what a 64-bit integer holds, with room for the increment.
constexpr double kHighestCount = 1e15;

// Stands in for the plugin on the desktop, where it only warns.
class SimulatorSubstitute : public Plugin {
public:
    explicit SimulatorSubstitute(const Log& log) : log_(log) {}

    // Impressions and the data-sharing query are missing here, so callers that ask has() first
    // skip them on the simulator.
    [[nodiscard]] bool has(std::string_view operation) const override {
        return operation == "init" || operation == "log_event" || operation == "SetDebugMode";
    }
    Json invoke(std::string_view operation, const Json& /*arguments*/) override {
        log_.print(fmt::format("WARNING: Singular.{} not available on simulator", operation));
        return true;
    }
    Json invoke(std::string_view operation, const Json& arguments, Owner& /*owner*/,
                Reply /*listener*/) override {
        return invoke(operation, arguments);
    }

private:
    const Log& log_;
};

// Unwraps a typed parameter: {"kind": "int", "value": 5} gives 5, while a plain 5, or an object
// without a set kind or with a null value, comes back whole. The result refers into the argument
// and must not outlive it.
const Json& untyped(const Json& parameter) {
    const Json& value = json::field(parameter, "value");
    return !value.is_null() && json::isSet(json::field(parameter, "kind")) ? value : parameter;
}

}  // namespace

Attribution::Attribution(Frame& frame) : Owner(frame.engine), frame_(frame), log_(frame, "LIB_SINGULAR") {
    const Settings& settings = frame.nilopa_settings;
    if (!settings.singular_enabled) return;
    if (engine().device().isSimulator()) {
        // substitute_ owns the object and plugin_ merely points to it, so the rest of the class
        // treats both kinds of plugin alike.
        substitute_ = std::make_unique<SimulatorSubstitute>(engine().log());
        plugin_ = substitute_.get();
    } else if (settings.nativeBuild) {
        plugin_ = engine().plugins().load("plugin.nilopa.singular");
        if (plugin_ != nullptr) plugin_->call("SetDebugMode", settings.debug);
    }
}

// Defined here because destroying substitute_ needs the complete Plugin type, which the header
// only declares.
Attribution::~Attribution() = default;

void Attribution::init() {
    const Settings& settings = frame_.nilopa_settings;
    if (plugin_ == nullptr) {
        log_(kNotReady);
        return;
    }
    if (!settings.singular_api_key || !settings.singular_secret) {
        log_("missing credentials data");
        return;
    }
    // This call has to precede loadData(), which may send the first_open event straight away.
    plugin_->call("init", Json{{"api_key", *settings.singular_api_key},
                               {"api_secret", *settings.singular_secret},
                               {"logging", settings.debug},
                               {"limit_data_sharing", "true"}});
    start(true);
    loadData();
    if (settings.debug && plugin_->has("get_limit_data_sharing")) {
        log_("limit_data_sharing: " + json::textForm(plugin_->call("get_limit_data_sharing")));
    }
}

void Attribution::start(bool listen) {
    // Ending the earlier listeners first keeps a repeated start(true) from handling each event
    // twice.
    endTasks();
    if (!listen) return;
    onEvent("interstitial_event", [this](const Json& event) { onAd(event, "interstitial"); });
    onEvent("video_event", [this](const Json& event) { onAd(event, "rewarded"); });
    onEvent("analytics_event", [this](const Json& event) { onAnalytics(event); });
}

bool Attribution::log_event(const std::string& name, const Json& params) {
    if (plugin_ == nullptr) return refuse(kNotReady);
    if (name.empty()) return refuse("missing event name");
    Json event = {{"name", name}};
    // The parameters travel as one string of encoded JSON; null or a bare value is left out, and
    // the event goes with its name alone.
    if (params.is_structured()) event["data"] = json::encode(params);
    plugin_->call("log_event", event);
    return true;
}

bool Attribution::log_impression(std::string_view provider, const Json& record) {
    constexpr const char* kOperation = "log_impression_ironsource";
    if (plugin_ == nullptr) return refuse(kNotReady);
    if (record.is_null()) return refuse("missing impressionData");
    if (provider != "ironsource")
        return refuse(fmt::format("WARNING: log_impression - bad provider: {}", provider));
    if (!plugin_->has(kOperation)) return refuse("missing plugin_singular.log_impression_ironsource()");
    plugin_->call(kOperation, record);
    return true;
}

void Attribution::system(SystemEvent event) const {
    log_(fmt::format("system event - {}", nameOf(event)));
}

void Attribution::loadData() {
    singular_data_ = frame_.utils.loadTable(kDataFile).value_or(Json());
    // A missing file, or one that holds no object, counts as the first opening. The table is saved
    // even when log_first_open_event is false, so later runs find an object and do not send the
    // event either.
    if (!singular_data_.is_object()) {
        singular_data_ = Json::object();
        if (log_first_open_event) {
            singular_data_["first_open"] = engine().clock().epochSeconds();
            log_event("first_open", {{"_timestamp", get_data("first_open")}});
        }
    }
    frame_.utils.saveTable(singular_data_, kDataFile);
}

const Json& Attribution::get_data(std::string_view key) const {
    if (singular_data_.is_null()) log_("get_data: missing singular data");
    return json::field(singular_data_, key);
}

void Attribution::set_data(const std::string& key, Json value) {
    if (singular_data_.is_null()) {
        log_("set_data: missing singular data");
        return;
    }
    singular_data_[key] = std::move(value);
    frame_.utils.saveTable(singular_data_, kDataFile);
}

void Attribution::onAd(const Json& event, std::string_view adType) {
    if (json::field(event, "action") != "displayed") return;
    // House ads count towards the milestones too, but send no ad_displayed event.
    countAd();
    if (const std::string provider = json::textForm(json::field(event, "provider")); provider != kHouseAds) {
        log_event("ad_displayed", {{"network", "ads_" + provider}, {"ad_type", adType}});
    }
}

void Attribution::countAd() {
    Json counter = get_data("ads_counter");
    if (!counter.is_object()) counter = Json::object();
    const double stored = json::number(counter["cnt"]).value_or(0);
    const auto count = static_cast<std::int64_t>(std::clamp(stored, 0.0, kHighestCount)) + 1;
    counter["cnt"] = count;
    for (const Milestone& milestone : kMilestones) {
        // Testing for "at least" lets a milestone whose event was refused go out with a later ad,
        // since it is marked only once log_event() answers true. A stored count of 4 becomes 5 and
        // sends ads_displayed_05, and ads_displayed_01 as well if that is still unmarked.
        const bool due = count >= milestone.count && !json::isSet(json::field(counter, milestone.name));
        if (due && log_event(milestone.name)) counter[milestone.name] = true;
    }
    set_data("ads_counter", std::move(counter));
}

void Attribution::onAnalytics(const Json& event) {
    const auto name = json::text(json::field(event, "log_name"));
    if (!name) return;
    const auto& forwarded = frame_.nilopa_settings.singular_forwarded_events;
    if (std::ranges::find(forwarded, *name) == forwarded.end()) {
        log_("Event not set to forward to singular: " + *name);
        return;
    }
    Json params = {{"_timestamp", engine().clock().epochSeconds()}};
    if (const Json& given = json::field(event, "log_params"); given.is_object()) {
        // Given parameters are written last, so one named "_timestamp" replaces the time set
        // above.
        for (const auto& [key, value] : given.items()) params[key] = untyped(value);
    }
    log_event(*name, params);
}

bool Attribution::refuse(std::string_view reason) const {
    log_(reason);
    return false;
}

}  // namespace kettle
