/*
 * Builds the settings in layers: common values, then device, store and edition. A later layer
 * reads and overwrites what earlier ones set, so the order of the calls in evaluateSettings is
 * part of the result. The setters work on the same Settings object, and nothing is kept between
 * two evaluations.
 */
#include "frame/settings.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/display/display.h"
#include "engine/engine.h"
#include "frame/config.h"

namespace kettle {
namespace {

// The names that evaluateSettings accepts. A new store needs an entry here and a look at
// setForStore, which otherwise treats it as one without ads.
constexpr std::array<std::string_view, 5> kStores{"play", "itunes", "amazon", "windows", "velmora"};

// This Android cannot speak the TLS that the studio's servers ask for.
constexpr int kApiLevelWithoutTls = 19;

// Takes the id as an argument because the kids edition calls it with a longer one.
std::string amazonPage(const std::string& sku) {
    return "https://www.amazon.com/gp/mas/dl/android?p=" + sku;
}

// Has to run first: the later layers read debug and sku, and some of them replace values set here.
void setCommon(Settings& settings, const BuildConfig& build) {
    // Portrait measures; addLetterbox swaps them when the content is wider than it is high.
    settings.design_game_width = 360;
    settings.design_game_height = 704;
    settings.app_version = config::metadata.appVersion;
    settings.amazon_freetime = build.freetime;
    settings.targetPlatform = build.store;
    settings.nativeBuild = true;
    settings.debug = build.debug;
    settings.hosts = build.hosts;

    settings.push_notifications = true;
    settings.child_directed = true;
    settings.singular_api_key = build.singularApiKey;
    settings.singular_secret = build.singularSecret;
    settings.lib_system_ui_min_api = 19;
    settings.ads_test_mode = build.debug;
    settings.ads_offset = 0;
    settings.inmobi_account_id = build.inMobiAccountId;
    settings.mobvista_app_key = build.mobvistaAppKey;

    settings.sku = config::metadata.appPackageId;
    settings.appName = "Kettle Tots";
    settings.more_games_app_id = "kettle_tots";

    settings.rateDialog = true;
    settings.rate_after_first_run = 86400;
    // Both texts take in appName, so it must be set above them.
    settings.rate_dialog_title = "Rate " + settings.appName;
    settings.rate_dialog_message = "If you enjoy using " + settings.appName +
                                   ", would you mind taking a moment to rate it? It wouldn't take more than "
                                   "a minute. Thanks for your support!";

    settings.notifications = {{"It's time to make tasty soup! 🍲"},
                              {"Kids are waiting for your yummy snacks! 👶"},
                              {"Babies are hungry! 😋"},
                              {"Make a perfect smoothie! 🥤"},
                              {"Enjoy playing mini-games. 🧸🎉"}};
}

void setForDevice(Settings& settings, Engine& engine) {
    const Device& device = engine.device();
    const Display& display = engine.display();
    // Takes both, so a debug build on a real device is not forced to simulate ads.
    settings.force_simulated_ads = settings.debug && device.isSimulator();
    // The safe area is lower than the view where the system keeps part of the height for itself,
    // as with a notch.
    settings.show_ad_loading_screen = display.safeArea().height() < display.view().height();
    // An unknown API level does not equal the constant and leaves network_mode as it was.
    if (device.isAndroid() && device.androidApiLevel == kApiLevelWithoutTls)
        settings.network_mode = "http://";
}

void setForItunes(Settings& settings, const BuildConfig& build) {
    settings.singular_enabled = true;
    // setForStore sets ads_free before it calls this; for itunes it is false, so the gate comes
    // out switched off.
    settings.parental_gate = settings.ads_free;
    settings.push_notifications_delay = settings.debug ? 60 : 180;
    settings.ironsource_mediation = true;
    settings.ironsource_impressions_log_singular = true;
    settings.ironsource_impressions_log_firebase = true;
    settings.ironsource_adquality = true;
    settings.ironsource_adquality_app_key = build.adQualityAppKey;
    settings.ReviewURL = "https://apps.apple.com" + build.appStorePage + "?ls=1&mt=8";
}

void setForStore(Settings& settings, const BuildConfig& build) {
    const std::string& store = build.store;
    // The two stores with ads use Firebase, the others Google Analytics: play gets ads_free false
    // and google_firebase true, amazon the reverse of both.
    const bool withAds = store == "play" || store == "itunes";
    settings.ads_free = !withAds;
    settings.google_firebase = withAds;
    settings.google_analytics = !withAds;
    if (withAds) settings.ads_provider_mode = "config";
    // Stores outside this condition, such as windows, keep the defaults of Settings for these
    // three fields.
    if (withAds || store == "amazon") {
        settings.showAds = withAds;
        settings.banners_disabled = true;
        settings.gaId = build.analyticsTrackingId;
    }

    if (store == "play") settings.ReviewURL = "https://play.google.com/store/apps/details?id=" + settings.sku;
    if (store == "amazon") settings.ReviewURL = amazonPage(settings.sku);
    if (store == "itunes") setForItunes(settings, build);
}

// What the kids edition and the distributor's edition have in common: the game and nothing else.
void switchServicesOff(Settings& settings) {
    // Must run after setForStore, which turns google_analytics on for each store without ads and
    // gives amazon a gaId.
    settings.showAds = false;
    settings.banners_disabled = true;
    settings.push_notifications = false;
    settings.google_analytics = false;
    settings.gaId.reset();
    settings.rateDialog = false;
    settings.hide_crosspromo = true;
    settings.hide_privacy_button = true;
}

void setForFreeTime(Settings& settings) {
    switchServicesOff(settings);
    // The suffix goes on before the link is built, so the review page is that of the kids edition.
    settings.sku += "_freetime";
    settings.ReviewURL = amazonPage(settings.sku);
}

void setForDistributor(Settings& settings) {
    switchServicesOff(settings);
    settings.premium_version = true;
    // Overrides the true from setCommon.
    settings.nativeBuild = false;
    settings.hide_gdpr_notice = true;
    settings.ReviewURL = "";
    settings.disable_remote_config = true;
}

}  // namespace

Settings evaluateSettings(const BuildConfig& build, Engine& engine) {
    // Checked before anything is built, because the later steps would accept an unknown name
    // without complaint and return settings for a store without ads.
    if (std::ranges::find(kStores, build.store) == kStores.end()) {
        throw std::invalid_argument("unknown store: " + build.store);
    }
    Settings settings;
    setCommon(settings, build);
    setForDevice(settings, engine);
    setForStore(settings, build);
    // The editions come last, since they switch off what the store's layer has switched on.
    if (settings.isFreeTime()) setForFreeTime(settings);
    if (build.store == "velmora") setForDistributor(settings);
    return settings;
}

}  // namespace kettle
