#include "lib_ads/lib_ads_utils.h"

#include <algorithm>
#include <array>

#include <fmt/core.h>

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/native/device.h"
#include "frame/frame.h"

namespace kettle::ads {
namespace {

constexpr std::string_view kDisplayed = "_displayed";
constexpr std::array<std::string_view, 5> kLoggedActions{"interstitial_displayed", "interstitial_clicked",
                                                         "rewarded_finished", "rewarded_displayed",
                                                         "rewarded_clicked"};

struct TestDevice {
    std::string_view store;
    std::string_view id;
};

// Made-up ids in each store's form; the studio's own devices go here.
constexpr std::array<TestDevice, 4> TEST_DEVICES{{
    {"play", "7E57DE71CE0000000000000000000001"},
    {"play", "7E57DE71CE0000000000000000000002"},
    {"itunes", "7e57de71ce0000000000000000000003"},
    {"itunes", "7e57de71ce0000000000000000000004"},
}};

bool isAndroidStore(std::string_view store) {
    return store == "play" || store == "amazon" || store == "huawei";
}

}  // namespace

AdUtils::AdUtils(Frame& frame)
    : use_android_plugins(isAndroidStore(frame.nilopa_settings.targetPlatform) &&
                          !frame.engine.device().isSimulator()),
      gdpr_request(frame.nilopa_settings.debug && frame.nilopa_settings.gdpr_request),
      gdpr_consent(frame.nilopa_settings.debug && frame.nilopa_settings.gdpr_consent),
      frame_(frame),
      debug_(frame, "LIB_ADS_UTILS"),
      logging_(!frame.nilopa_settings.lib_ads_logging_disabled) {}

void AdUtils::log(const Record& record) const {
    if (!logging_) return;
    const auto& [category, action] = record;
    frame_.utils.print_r({{"category", category}, {"action", action}});
    if (category.empty() || action.empty()) return;
    if (std::ranges::find(kLoggedActions, action) == kLoggedActions.end()) {
        debug_(fmt::format("event not logged (not on list): {} / {}", action, category));
        return;
    }
    frame_.utils.logEvent(action, {{"network", category}});
    if (category != "ads_nilopa" && action.ends_with(kDisplayed)) {
        const std::string adType = action.substr(0, action.size() - kDisplayed.size());
        frame_.utils.logEvent("ad_displayed", {{"network", category}, {"ad_type", adType}});
    }
}

std::optional<std::vector<std::string>> AdUtils::get_test_devices(
    std::optional<std::string_view> store) const {
    std::string_view wanted = store.value_or(frame_.nilopa_settings.targetPlatform);
    if (isAndroidStore(wanted)) wanted = "play";
    std::vector<std::string> ids;
    for (const TestDevice& device : TEST_DEVICES) {
        if (device.store == wanted) ids.emplace_back(device.id);
    }
    return ids.empty() ? std::nullopt : std::optional(std::move(ids));
}

std::optional<std::string> AdUtils::load_adid() {
    const std::optional<Json> stored = frame_.utils.loadTable(ADID_FILENAME);
    if (!stored || !stored->is_object()) {
        debug_("ADID not saved");
        return std::nullopt;
    }
    ADID = json::text(json::field(*stored, "adid"));
    debug_("using saved ADID: " + ADID.value_or("nil"));
    return ADID;
}

void AdUtils::save_adid(const std::string& adid, bool uuid) {
    frame_.utils.saveTable({{"adid", adid}, {"uuid", uuid}}, ADID_FILENAME);
    ADID = adid;
    debug_("saved new ADID: " + adid);
}

void AdUtils::delete_adid() const {
    debug_(fmt::format("Delete adid file: {}", ADID_FILENAME));
    frame_.engine.files().remove(ADID_FILENAME);
}

void AdUtils::get_lib_ads_config_json() const {
    Json networks;
    for (const char* key : {"adcolony", "admob", "applovin", "avocarrot", "chartboost", "fyber", "inmobi",
                            "ironsource", "kidoz", "mobvista", "mytarget", "startapp", "superawesome",
                            "unityads", "vungle", "smaato", "onemobile"}) {
        networks[key] = true;
    }
    const Json configuration = {{"play", networks}, {"amazon", networks}};
    frame_.utils.print_r(configuration);
    debug_(json::encode(configuration));
}

}  // namespace kettle::ads
