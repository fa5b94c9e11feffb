/*
 * Changes one setting at a time from a key and a piece of JSON text. A compile-time table pairs
 * the key with an instance of `assign` for its member, and the member's type then selects the
 * `read` overload. The value is read into a fresh default and moved into the settings once it has
 * proved suitable, so a refused value leaves them as they were. A field without an entry in the
 * table, such as `hosts`, cannot be set by key.
 */
#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

#include "engine/io/json.h"
#include "frame/settings.h"

namespace kettle {
namespace {

// Each answers whether the value suits the setting.
bool read(const Json& value, bool& into) {
    if (value.is_boolean()) into = value.get<bool>();
    return value.is_boolean();
}

bool read(const Json& value, std::string& into) {
    if (value.is_string()) into = value.get<std::string>();
    return value.is_string();
}

// Numbers pass through double, and the bound keeps the cast to int defined: 2147483648 is refused,
// while 2.7 is accepted and becomes 2 in an int setting. A bool goes to the plain overload above,
// which is preferred to an equally good template.
template <class Number>
requires std::is_arithmetic_v<Number>
bool read(const Json& value, Number& into) {
    const bool suits = value.is_number() && std::abs(value.get<double>()) <= std::numeric_limits<int>::max();
    if (suits) into = static_cast<Number>(value.get<double>());
    return suits;
}

// The alert alone decides whether the entry suits. A badge or message of the wrong type is passed
// over and keeps its default, so a badge of "x" stays 1.
bool read(const Json& value, NotificationText& into) {
    read(json::field(value, "badge"), into.badge);
    read(json::field(json::field(value, "custom"), "msg"), into.custom.msg);
    return read(json::field(value, "alert"), into.alert);
}

template <class T>
bool read(const Json& value, std::optional<T>& into) {
    // The optional needs a value to read into, so it is engaged even when the read then fails.
    // `assign` discards it in that case.
    return read(value, into.emplace());
}

template <class T>
bool read(const Json& value, std::vector<T>& into) {
    // One unsuitable entry refuses the whole list, and reading stops there with the list partly
    // filled. An empty array suits and gives an empty list.
    return value.is_array() && std::all_of(value.begin(), value.end(), [&](const Json& entry) {
               return read(entry, into.emplace_back());
           });
}

template <auto member>
bool assign(Settings& settings, const Json& value) {
    // The start value is the member's initializer, which is also what null stores: null for
    // `banner_sticker` gives 2, whatever was set before.
    std::remove_reference_t<decltype(settings.*member)> fresh = Settings{}.*member;
    if (!value.is_null() && !read(value, fresh)) return false;
    settings.*member = std::move(fresh);
    return true;
}

struct SettingKey {
    std::string_view name;
    bool (*assign)(Settings&, const Json&);
};

// clang-format off
#define KEY(name) SettingKey{#name, &assign<&Settings::name>}
// Key and member come from the same token, so they cannot drift apart, and renaming a field
// renames its key.
constexpr std::array kKeys{
    KEY(targetPlatform), KEY(nativeBuild), KEY(debug), KEY(app_version), KEY(design_game_width),
    KEY(design_game_height), KEY(orientation), KEY(network_mode), KEY(sku), KEY(more_games_app_id),
    KEY(appName), KEY(session_data_file), KEY(lib_system_ui_min_api), KEY(amazon_freetime),
    KEY(premium_version), KEY(disable_remote_config), KEY(showAds), KEY(ads_free), KEY(ads_provider_mode),
    KEY(ads_offset), KEY(banners_disabled), KEY(child_directed), KEY(dff), KEY(force_simulated_ads),
    KEY(ads_test_mode), KEY(simulateAds), KEY(show_ad_loading_screen), KEY(force_show_rewarded),
    KEY(admob_mediation), KEY(applovin_max), KEY(banner_border), KEY(banner_size), KEY(banner_sticker),
    KEY(change_scene_max_counter), KEY(gdpr_request), KEY(gdpr_consent), KEY(huawei_ads_test_ids),
    KEY(ironsource_mediation), KEY(ironsource_impressions_log_singular),
    KEY(ironsource_impressions_log_firebase), KEY(ironsource_adquality), KEY(ironsource_adquality_app_key),
    KEY(ironsource_demandOnly), KEY(ironsource_disable_dff), KEY(ironsource_level_play_listeners),
    KEY(ironsource_rv_manual_mode), KEY(ironsource_test_suite), KEY(lib_ads_apply_audio_fix),
    KEY(lib_ads_logging_disabled), KEY(nativeutils_disabled), KEY(preload_time_banner),
    KEY(preload_time_interstitial), KEY(preload_time_video), KEY(preload_time_panel), KEY(google_analytics),
    KEY(google_firebase), KEY(gaId), KEY(singular_enabled), KEY(singular_api_key), KEY(singular_secret),
    KEY(singular_forwarded_events), KEY(gameanalytics_game_key), KEY(gameanalytics_secret_key),
    KEY(ios_use_vendor_identifier_for_gameanalytics), KEY(push_notifications),
    KEY(push_notifications_delay), KEY(push_notifications_duplicates), KEY(push_notifications_smart),
    KEY(notifications), KEY(rateDialog), KEY(rate_after_days), KEY(rate_after_first_run),
    KEY(rate_dialog_title), KEY(rate_dialog_message), KEY(ReviewURL), KEY(hide_crosspromo),
    KEY(hide_privacy_button), KEY(hide_gdpr_notice), KEY(parental_gate), KEY(show_crosspromo_icon),
    KEY(more_nilopa_games), KEY(force_show_crosspromo_icon), KEY(coppa),
    KEY(inmobi_account_id), KEY(mobvista_app_key),
};
#undef KEY
// clang-format on

}  // namespace

void overrideSetting(Settings& settings, std::string_view key, std::string_view jsonText) {
    const auto* found = std::ranges::find(kKeys, key, &SettingKey::name);
    if (found == kKeys.end()) throw std::invalid_argument("unknown setting: " + std::string(key));
    // The value may be a secret, so the message leaves it out.
    const auto value = json::decode(jsonText);
    // The decoded value is tested first, because `assign` needs one to read.
    if (!value || !found->assign(settings, *value)) {
        throw std::invalid_argument("not a JSON value that suits the setting " + std::string(key));
    }
}

}  // namespace kettle
