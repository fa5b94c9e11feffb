/*
 * Fetches the privacy notice from a server, shows it as a bar and records in a marker file that it
 * need not come again. init() starts the request unless the marker exists, onAnswer() reads the
 * reply, and new_notice_bar() wires the bar's opening and closing to the reports and the marker.
 * destroy() ends both request and bar when the scene that was current at init() is left.
 */
#include "services/lib_gdpr_notice.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/display/display.h"
#include "engine/io/json.h"
#include "engine/scenes/scene_manager.h"
#include "frame/config.h"
#include "frame/frame.h"
#include "frame/text.h"
#include "services/notice_bar.h"
#include "services/privacy_page.h"

namespace kettle {
namespace {

constexpr const char* kMarkerFile = "gdpr_notice.json";
constexpr const char* kNotInEu = "e";
// Bounds the offset sent by the server in both directions, which also keeps the cast to float
// within range: a y of 25000 becomes 10000.
constexpr double kFarthestOffset = 10000;

// Prefers the configured id and falls back on the last dotted part of the sku. With neither, the
// request still goes out, under a placeholder name.
std::string appId(const Settings& settings, const Logger& log) {
    if (!settings.more_games_app_id.empty()) return settings.more_games_app_id;
    if (!settings.sku.empty()) return std::string(afterLast(settings.sku, '.'));
    log("ERROR: NO APP NAME");
    return "no_name";
}

}  // namespace

PrivacyNotice::PrivacyNotice(Frame& frame)
    : Owner(frame.engine), frame_(frame), log_(frame, "LIB_GDPR_NOTICE", Logger::Form::Plain) {
    const Settings& settings = frame.nilopa_settings;
    const int fullVersion = settings.adsOn() ? 0 : 1;
    url_ = fmt::format("{}{}/get_gdpr_config.php?store={}&app={}&bid={}&fv={}", settings.network_mode,
                       settings.hosts.privacyNotice, settings.targetPlatform, appId(settings, log_),
                       config::metadata.appPackageId, fullVersion);
    if (settings.debug) {
        engine().log().print(fmt::format("xxxxxxx boundle_id : {}", config::metadata.appPackageId));
        engine().log().print(fmt::format("xxxxxxx full_version : {}", fullVersion));
    }
}

void PrivacyNotice::init() {
    log_("init()");
    if (!frame_.utils.fileExists(kMarkerFile)) get_remote_data();

    SceneManager& scenes = engine().scenes();
    if (scenes.current().empty()) {
        log_("ERROR NO SCENE");
        return;
    }
    // The scene name is captured by value, so the leaving of any other scene later on is ignored.
    scenes.leaving.connect(*this, [this, host = scenes.current()](const std::string& scene) {
        if (scene == host) destroy();
    });
}

void PrivacyNotice::destroy() {
    log_("destroy()");
    // An answer that came after the scene had gone would otherwise still put up a bar.
    request_.cancel();
    notice_.remove();
}

void PrivacyNotice::get_remote_data() {
    log_("get_remote_data()");
    log_("URL: " + url_);
    request_.cancel();
    request_ = engine().http().get(*this, url_, [this](const HttpResponse& response) { onAnswer(response); });
}

void PrivacyNotice::onAnswer(const HttpResponse& response) {
    if (response.isError) {
        log_("data download error!");
        // No marker is written, so a later init() asks again. The same holds for a reply without a
        // text in its "t" field.
        return;
    }
    log_("data: " + response.body);
    const Json config = json::decode(response.body).value_or(Json());
    const auto text = json::text(json::field(config, "t"));
    if (text == kNotInEu) {
        log_("Not in EU");
        markSeen();
    } else if (text) {
        new_notice_bar(*text, config);
    }
}

void PrivacyNotice::new_notice_bar(const std::string& text, const Json& config) {
    // A field that is missing or not a number reads as 0, which for "n" means no reports.
    const auto number = [&](const char* key) { return json::number(json::field(config, key)).value_or(0); };
    const bool notify = number("n") > 0;
    const auto onShown = [this, notify] {
        // Without reports, being shown is enough for the marker. With them the marker waits until
        // the server has taken the "open" report, so a failed one lets the notice return.
        if (!notify) return markSeen();
        report("OPEN: ", "open", [this](const HttpResponse& response) {
            if (!response.isError) markSeen();
        });
    };
    const auto onGone = [this, notify] {
        if (notify) report("CLOSE: ", "close");
    };
    const std::string defaultPage = privacyPolicyUrl(frame_);

    // A bar from an earlier answer goes first, so that two never stand on the stage together.
    notice_.remove();
    notice_ = engine().display().stage().add<NoticeBar>(
        frame_, {.text = text,
                 .close_time = Duration(number("ttc")),
                 .y_offset = static_cast<float>(std::clamp(number("y"), -kFarthestOffset, kFarthestOffset)),
                 .privacy_url = json::text(json::field(config, "pp")).value_or(defaultPage),
                 .onShown = onShown,
                 .onGone = onGone});
}

void PrivacyNotice::report(const std::string& logPrefix, const std::string& action, Http::Done done) {
    const std::string url = url_ + "&action=" + action;
    log_(logPrefix + url);
    // The request is not kept in request_, so the cancel in destroy() does not touch a report on
    // its way.
    engine().http().get(*this, url, std::move(done));
}

// init() looks just for the file's existence; the value inside is not read here.
void PrivacyNotice::markSeen() const {
    log_("Save localy");
    frame_.utils.saveTable({{"seen", true}}, kMarkerFile);
}

}  // namespace kettle
