/*
 * Holds the helpers that the ad code shares. The constructor derives the platform and consent
 * flags from the settings; log prints each report and lets a short list of actions through to
 * analytics; the ad id methods keep ADID and its file in step when an id is read or saved.
 * get_test_devices and get_lib_ads_config_json produce data on demand and change no state.
 */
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

// Made-up ids in each store's form, until the studio's own devices take their place.
struct TestDevices {
    std::string_view store;
    std::string_view stem;
    // Where listed is larger than distinct, the ids start over and the list holds repeats.
    // distinct is a divisor, so it must not be 0.
    int listed;
    int distinct;
};

constexpr std::array<TestDevices, 2> TEST_DEVICES{{
    {"play", "7E57DE71CE", 139, 137},
    {"itunes", "7e57de71ce", 32, 32},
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
    // Printed ahead of the filters, so that reports which analytics never gets still show up in
    // the output.
    frame_.utils.print_r({{"category", category}, {"action", action}});
    if (category.empty() || action.empty()) return;
    if (std::ranges::find(kLoggedActions, action) == kLoggedActions.end()) {
        debug_(fmt::format("event not logged (not on list): {} / {}", action, category));
        return;
    }
    frame_.utils.logEvent(action, {{"network", category}});
    // Displays by outside networks are logged a second time under one common name. Category
    // "ads_admob" with "interstitial_displayed" gives that event and then "ad_displayed" with
    // ad_type "interstitial", which is the action less its 10-character ending.
    if (category != "ads_nilopa" && action.ends_with(kDisplayed)) {
        const std::string adType = action.substr(0, action.size() - kDisplayed.size());
        frame_.utils.logEvent("ad_displayed", {{"network", category}, {"ad_type", adType}});
    }
}

std::optional<std::vector<std::string>> AdUtils::get_test_devices(
    std::optional<std::string_view> store) const {
    std::string_view wanted = store.value_or(frame_.nilopa_settings.targetPlatform);
    // Amazon and Huawei builds share the list kept under "play".
    if (isAndroidStore(wanted)) wanted = "play";
    const auto* devices = std::ranges::find(TEST_DEVICES, wanted, &TestDevices::store);
    if (devices == TEST_DEVICES.end()) return std::nullopt;
    std::vector<std::string> ids;
    ids.reserve(static_cast<std::size_t>(devices->listed));
    for (int i = 0; i < devices->listed; ++i)
        ids.push_back(fmt::format("{}{:022}", devices->stem, i % devices->distinct + 1));
    return ids;
}

std::optional<std::string> AdUtils::load_adid() {
    const std::optional<Json> stored = frame_.utils.loadTable(ADID_FILENAME);
    // A missing or malformed file leaves ADID as it was, although the answer is empty.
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
    // Only the file goes; ADID keeps its value for the rest of the run.
    frame_.engine.files().remove(ADID_FILENAME);
}

void AdUtils::get_lib_ads_config_json() const {
    // Starts as null and becomes an object when the first key is assigned.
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
