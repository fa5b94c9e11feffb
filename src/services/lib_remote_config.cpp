/*
 * Fetches a JSON answer over HTTP and copies three switches from it into the frame's shared
 * settings. get_config() builds the address from the current mode and starts the request;
 * on_config_request() checks the answer and hands it to parse_config(). Success and failure both
 * end in notify(), which puts one event on the bus with status "refresh" or "error", so listeners
 * need no other callback.
 */
#include "services/lib_remote_config.h"

#include <fmt/core.h>

#include "engine/io/bus.h"
#include "engine/io/json.h"
#include "frame/config.h"
#include "frame/debug/button_panel.h"
#include "frame/frame.h"

namespace kettle {
namespace {

constexpr int kOk = 200;
constexpr int kNotModified = 304;

// The panel's mode is its own, but a fetched answer still changes the settings that the whole
// frame shares.
class ConfigPanel : public ButtonPanel {
public:
    ConfigPanel(Frame& frame, Vec2 at)
        : ButtonPanel(frame.engine, {.at = at, .sectionGap = kGap}), config_(frame) {
        using Mode = RemoteConfig::Mode;
        button("Get config", [this] { config_.get_config(); });
        section();
        toggle([this] { return "Mode: " + config_.modeName(); },
               [this] { config_.set_mode(config_.mode() == Mode::Local ? Mode::Remote : Mode::Local); });
    }

private:
    static constexpr float kGap = 5;

    RemoteConfig config_;
};

}  // namespace

RemoteConfig::RemoteConfig(Frame& frame)
    : Owner(frame.engine),
      frame_(frame),
      log_(frame, "LIB_REMOTE_CONFIG"),
      app_id_(frame.nilopa_settings.more_games_app_id) {}

// The app id was copied at construction, while the other values are read at each call, so a
// changed mode or setting takes effect with the next request.
std::string RemoteConfig::get_url() const {
    const Settings& settings = frame_.nilopa_settings;
    const std::string server = mode_ == Mode::Local ? "http://" + settings.hosts.development
                                                    : settings.network_mode + settings.hosts.remoteConfig;
    return fmt::format("{}/c/nilopa_rc.php?a={}&s={}&v={}&vs={}&b={}&as={}", server, app_id_,
                       settings.targetPlatform, settings.app_version, config::metadata.appVersion,
                       config::metadata.build, frame_.session.ageSignal());
}

void RemoteConfig::set_mode(Mode mode) {
    // Without debug any requested mode turns into Remote, without an error; the log shows the mode
    // that was really set.
    mode_ = frame_.nilopa_settings.debug ? mode : Mode::Remote;
    log_("mode set to: " + modeName());
}

void RemoteConfig::get_config() {
    const std::string url = get_url();
    log_("Download url: " + url);
    // Cancelled before the new request is stored, so that an older answer does not arrive after
    // the mode has changed.
    cancel_request();
    download_request_ = engine().http().get(
        *this, url, [this](const HttpResponse& response) { on_config_request(response); });
}

void RemoteConfig::on_config_request(const HttpResponse& response) {
    if (response.isError) {
        // A 304 passes the status check but gets no special treatment: its body must still decode
        // and have "success" set, or it ends as an error like an undecodable 200.
        fail("on_config_request error: ", response.errorText);
    } else if (response.status != kOk && response.status != kNotModified) {
        fail("on_config_request: ", fmt::format("bad response code: {}", response.status));
    } else if (const Json data = json::decode(response.body).value_or(Json());
               json::isSet(json::field(data, "success"))) {
        frame_.utils.print_r(data);
        parse_config(data);
    } else {
        fail("on_config_request: ", "unsuccessful config response");
    }
}

void RemoteConfig::parse_config(const Json& data) {
    if (!data.is_structured()) {
        fail("", "parse_config: bad config data");
        return;
    }
    Json fields = {{"response", data}};
    // A missing key leaves its setting alone, "1" turns it on and any other value turns it off.
    // For {"rd": "1", "mg": "0"}, rateDialog becomes true, more_nilopa_games false, and
    // show_crosspromo_icon stays as it was. The event carries the resulting value of each setting
    // that has one, changed or not.
    const auto apply = [&](const char* answerKey, const char* settingsKey, auto& setting) {
        if (const Json& value = json::field(data, answerKey); value.is_null()) {
            log_(fmt::format("parse_config: no setting for {}", settingsKey));
        } else {
            const bool on = json::text(value) == "1";
            setting = on;
            log_(fmt::format("parse_config: new boolean setting for {} = {}", settingsKey, on));
        }
        if (const std::optional<bool> current = setting) fields[settingsKey] = *current;
    };
    Settings& settings = frame_.nilopa_settings;
    apply("rd", "rateDialog", settings.rateDialog);
    apply("mg", "more_nilopa_games", settings.more_nilopa_games);
    apply("xp", "show_crosspromo_icon", settings.show_crosspromo_icon);
    notify("refresh", std::move(fields));
}

// The prefix goes to the log only; listeners receive the bare info.
void RemoteConfig::fail(std::string_view logPrefix, const std::string& info) {
    log_(std::string(logPrefix) + info);
    notify("error", {{"info", info}});
}

void RemoteConfig::notify(std::string_view status, Json extra) {
    extra["name"] = kRemoteConfigEvent;
    extra["status"] = status;
    engine().bus().dispatch(extra);
}

Group& RemoteConfig::test(Frame& frame, Group& parent, Vec2 at) {
    return parent.add<ConfigPanel>(frame, at);
}

}  // namespace kettle
