#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/build_config.h"

namespace kettle {

class Engine;

struct NotificationText {
    struct Custom {
        std::string msg = "bar";
    };

    std::string alert;
    int badge = 1;
    Custom custom;
};

// Every switch, number and text of the build. A key that no build sets has its readers' default; it is
// optional only where a reader tells "absent" from every value.
struct Settings {
    // Build and store
    std::string targetPlatform;
    bool nativeBuild = false;
    bool debug = false;
    std::string app_version;
    float design_game_width = 360;
    float design_game_height = 570;
    std::string orientation = "portrait";
    std::string network_mode = "https://";
    std::string sku;
    std::string more_games_app_id;
    std::string appName;
    std::string session_data_file = "session.dat";
    int lib_system_ui_min_api = 29;
    bool amazon_freetime = false;
    bool premium_version = false;
    bool disable_remote_config = false;
    Hosts hosts;

    // Ads
    std::optional<bool> showAds;
    bool ads_free = false;
    std::optional<std::string> ads_provider_mode;
    float ads_offset = 50;
    bool banners_disabled = false;
    bool child_directed = false;
    bool dff = false;
    bool force_simulated_ads = false;
    bool ads_test_mode = false;
    bool simulateAds = false;
    bool show_ad_loading_screen = false;
    bool force_show_rewarded = false;
    bool admob_mediation = false;
    bool applovin_max = false;
    bool banner_border = false;
    std::string banner_size = "BANNER";
    int banner_sticker = 2;
    int change_scene_max_counter = 7;
    bool gdpr_request = false;
    bool gdpr_consent = false;
    bool huawei_ads_test_ids = false;
    std::string inmobi_account_id;
    std::string mobvista_app_key;
    bool ironsource_mediation = false;
    bool ironsource_impressions_log_singular = false;
    bool ironsource_impressions_log_firebase = false;
    bool ironsource_adquality = false;
    std::optional<std::string> ironsource_adquality_app_key;
    std::optional<bool> ironsource_demandOnly;
    bool ironsource_disable_dff = false;
    std::optional<bool> ironsource_level_play_listeners;
    std::optional<bool> ironsource_rv_manual_mode;
    bool ironsource_test_suite = false;
    std::optional<bool> lib_ads_apply_audio_fix;
    bool lib_ads_logging_disabled = false;
    bool nativeutils_disabled = false;
    double preload_time_banner = 1;  // seconds, like the next three
    double preload_time_interstitial = 7;
    double preload_time_video = 5;
    double preload_time_panel = 5;

    // Analytics and attribution
    bool google_analytics = false;
    bool google_firebase = false;
    std::optional<std::string> gaId;
    bool singular_enabled = false;
    std::optional<std::string> singular_api_key;
    std::optional<std::string> singular_secret;
    std::vector<std::string> singular_forwarded_events;
    std::string gameanalytics_game_key;
    std::string gameanalytics_secret_key;
    bool ios_use_vendor_identifier_for_gameanalytics = false;

    // Reminders
    bool push_notifications = false;
    double push_notifications_delay = 0;  // seconds
    bool push_notifications_duplicates = false;
    bool push_notifications_smart = false;
    std::vector<NotificationText> notifications;

    // Rate dialog
    bool rateDialog = false;
    double rate_after_days = 1;
    std::optional<double> rate_after_first_run;  // seconds
    std::string rate_dialog_title;
    std::string rate_dialog_message;
    std::optional<std::string> ReviewURL;

    // Home screen, parental gate and promotion
    bool hide_crosspromo = false;
    bool hide_privacy_button = false;
    bool hide_gdpr_notice = false;
    bool parental_gate = false;
    std::optional<bool> show_crosspromo_icon;
    std::optional<bool> more_nilopa_games;
    bool force_show_crosspromo_icon = false;
    bool coppa = false;

    [[nodiscard]] bool isFreeTime() const { return targetPlatform == "amazon" && amazon_freetime; }
    // Ads, and with them analytics, run only while `showAds` is exactly true.
    [[nodiscard]] bool adsOn() const { return showAds == true; }
};

// The table for a store and edition on this device. Throws std::invalid_argument for an unknown store.
Settings evaluateSettings(const BuildConfig& build, Engine& engine);

// Sets one key from JSON text; null makes it absent. Throws std::invalid_argument for an unknown key or a
// value that does not suit it.
void overrideSetting(Settings& settings, std::string_view key, std::string_view jsonText);

}  // namespace kettle
