/*
 * Drives the ad library from start to shutdown. load arms a timer that subscribes to system events
 * and calls init; init checks for reasons to refuse, prepares audio and native parts, and goes on
 * to fetchSettings. That loads the stored settings, asks the server for newer ones if they are
 * due, and ends in on_settings_updated, which fills the units, starts the providers and sets the
 * preload timers. mediation carries the state that the units share, and its initialized flag lets
 * init through once until stop clears it.
 */
#include "lib_ads/lib_ads_v2.h"

#include "engine/io/bus.h"
#include "frame/frame.h"

namespace kettle::ads {
namespace {

constexpr Duration kSelfStartDelay = 1000ms;

bool simulationForced(const Settings& settings) {
    return settings.debug && settings.force_simulated_ads;
}

}  // namespace

AdManager::AdManager(Frame& frame, ImpressionSink log_impression)
    : Owner(frame.engine), mediation(frame, std::move(log_impression)) {
    if (simulationForced(frame.nilopa_settings)) {
        // The callback captures this, so the manager must stay at the same address for as long as
        // mediation may use it.
        mediation.providers.substitute = [this](std::string_view provider) {
            return simulated_ads.get_lib_ads_simulated_plugin(provider);
        };
    }
}

void AdManager::load() {
    native_.loadUtilities();
    mediation.providers.printTable();
    autoinit_timer_ = after(kSelfStartDelay, [this] {
        onSystem([this](SystemEvent event) { on_system_event(event); });
        init();
    });
}

std::optional<std::string_view> AdManager::refusal() const {
    const Settings& settings = mediation.frame.nilopa_settings;
    // The first reason found wins, so a simulator build with its ads switched off reports
    // "ads_disabled" and not "is_simulator".
    if (!mediation.anyAdsOn()) {
        mediation.log("ads disabled");
        return "ads_disabled";
    }
    if (native_.is_simulator && !simulationForced(settings)) {
        engine().log().print("WARNING: LIB_ADS NOT AVAILABLE ON SIMULATOR! EXITING ...");
        return "is_simulator";
    }
    if (!settings.ads_provider_mode) {
        mediation.log("NO PROVIDER MODE SPECIFIED! EXITING ...");
        return "no_provider_mode";
    }
    return std::nullopt;
}

void AdManager::init() {
    if (const std::optional<std::string_view> reason = refusal()) {
        // The result is "ads_disabled" for every refusal, and info tells them apart: on a
        // simulator it is "is_simulator". The initialized flag is still untouched here, so a later
        // init can try again.
        announce({{"phase", "init"}, {"result", "ads_disabled"}, {"info", *reason}});
        return;
    }
    // Set before the settings have arrived, so that a second call during the remote request is
    // turned away as well.
    if (std::exchange(mediation.initialized, true)) {
        mediation.log("lib_ads already initialized");
        return;
    }
    announce({{"phase", "pre_init"}});
    audio.audio_fix();
    native_.init_adid();
    native_.init_ad_quality_sdk([this] { fetchSettings(); });
}

void AdManager::fetchSettings() {
    interstitial.resetHousePosition();
    // Both clocks start at this moment, so the waiting time between ads counts from the start of
    // the library even though no ad has been shown.
    last_suspended_ = mediation.global_last_ad_shown = mediation.now();
    cancel_all_timers();
    // Units are closed before new settings are read, so none goes on with placements from an
    // earlier run.
    for (const Unit which : kUnits) unit(which).close();

    mediation.data.load_data_file();
    settings_.load_settings();
    if (settings_.should_update_settings()) {
        get_remote_settings();
    } else {
        on_settings_updated();
    }
}

void AdManager::get_remote_settings() {
    settings_.get_remote_settings([this] { on_settings_updated(); });
}

void AdManager::on_settings_updated() {
    // Without valid settings nothing is installed, no provider is started and no result is
    // announced.
    if (!settings_.inForceValid()) return;
    const Json& settings = settings_.inForce();

    Tuning& tuning = mediation.tuning;
    const Seconds betweenAds(json::number(json::field(settings, "tba")).value_or(0));
    // A "tba" that gives no number counts as 0, and 0 or less falls back to the default: 45 gives
    // 45 seconds, -5 gives kDefaultTimeBetweenAds.
    tuning.MIN_TIME_BETWEEN_ADS = betweenAds > 0s ? betweenAds : Tuning::kDefaultTimeBetweenAds;

    ParsedSettings parsed = parse_settings(settings, mediation, check_provider_disabled);
    settings_.keepOnly(std::move(parsed.kept));
    is_eu_ = parsed.is_eu;
    interstitial.allow(std::move(parsed.hook_names));
    for (const Unit which : kUnits) unit(which).install(std::move(parsed.placements[which]));
    printRoadMaps();
    if (banner.road_map() != nullptr) banner.show_banner_border();

    // No unit asks for an ad before the last provider has been started.
    const Duration stagger = mediation.anyAdsOn() ? mediation.providers.init_providers() : 0ms;
    for (const Unit which : kUnits) {
        tuning.PRELOAD_AFTER_TIME[which] += stagger;
        unit(which).set_preload_timer(tuning.PRELOAD_AFTER_TIME[which]);
    }
    announce({{"phase", "init"}, {"result", "initialized"}});
}

void AdManager::on_system_event(SystemEvent event) {
    // Providers hear of the event first, before a long suspend can lead to a restart below.
    mediation.providers.forward(event);
    if (event == SystemEvent::Exit) cancel_all_timers();
    if (event == SystemEvent::Suspend) last_suspended_ = mediation.now();
    if (event == SystemEvent::Resume && mediation.anyAdsOn() &&
        mediation.now() - last_suspended_ > mediation.tuning.SUSPEND_REINIT_TIME) {
        mediation.log("Too long in suspend - REINIT LIB_ADS_V2");
        // stop clears the initialized flag; without it init would return at once.
        stop(/*keep_state=*/true);
        init();
    }
}

void AdManager::remove_ads() {
    stop(/*keep_state=*/false);
    // Has to precede the init below, which would otherwise start with showAds still on. Rewarded
    // videos are the one case in which the library starts again here.
    mediation.frame.nilopa_settings.showAds = false;
    mediation.providers.dropAdapters();
    announce({{"phase", "ads_removed"}});
    if (mediation.show_rewarded) {
        mediation.log("RESTARTING LIBRARY DUE ENABLED REWARDED VIDEOS");
        init();
    }
}

void AdManager::restart_ads() {
    stop(/*keep_state=*/false);
    mediation.providers.dropAdapters();
    init();
}

void AdManager::stop(bool keep_state) {
    cancel_all_timers();
    banner.hide_banner({.destroy = true, .keep_state = keep_state});
    panel.hide_panel(keep_state);
    mediation.initialized = false;
}

void AdManager::cancel_all_timers() {
    autoinit_timer_.cancel();
    mediation.providers.cancel_provider_init_timers();
    for (const Unit which : kUnits) unit(which).set_preload_timer();
}

AdUnit& AdManager::unit(Unit which) {
    // The pointers are placed by position, so their order has to follow Unit.
    return *PerUnit<AdUnit*>{{&banner, &interstitial, &video, &panel}}[which];
}

void AdManager::show_admob_banner(bool on) {
    if (on) {
        show_banner({});
    } else {
        hide_banner({});
    }
}

void AdManager::announce(Json event) const {
    // Sets the name on the manager's own copy and replaces any "name" that the caller put in.
    event["name"] = kManagerEvent;
    engine().bus().dispatch(event);
}

}  // namespace kettle::ads
