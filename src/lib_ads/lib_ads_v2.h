#pragma once

#include <memory>

#include "frame/ad_service.h"
#include "lib_ads/manager/ad_audio.h"
#include "lib_ads/manager/ad_loading_screen.h"
#include "lib_ads/manager/mediation_settings.h"
#include "lib_ads/manager/milestones.h"
#include "lib_ads/manager/native_setup.h"
#include "lib_ads/simulated/simulated_ads.h"
#include "lib_ads/units/banner_unit.h"
#include "lib_ads/units/interstitial_unit.h"
#include "lib_ads/units/panel_unit.h"
#include "lib_ads/units/rewarded_unit.h"

namespace kettle::ads {

// The ad manager. It starts itself, applies the mediation settings to its four units, and follows the app
// through suspends. What concerns one kind of ad is asked of that unit.
class AdManager : public AdService, private Owner {
public:
    struct DebugParams {
        std::optional<std::string> download_settings_url;
        bool get_remote_settings_disabled = false;
        bool skip_simulator_check = false;
        std::optional<Seconds> interstitial_preload_after_time;
        std::optional<Seconds> video_preload_after_time;
        std::optional<Seconds> min_time_between_ads;
        std::optional<int> change_scene_max_counter;
        std::optional<Seconds> interstitial_preload_delay;
        std::optional<Seconds> video_preload_delay;
    };

    // Does nothing until `load`.
    AdManager(Frame& frame, ImpressionSink log_impression);

    // It calls `init` itself a second later.
    void load();
    // Acts once, until ads are removed or restarted.
    void init();
    void get_remote_settings();
    void on_settings_updated();
    // For good: also turns the setting `showAds` off.
    void remove_ads();
    void restart_ads();

    void hide_banner(HideBanner options) override { banner.hide_banner(options); }
    bool show_banner(ShowBanner options) override { return banner.show_banner(options); }
    bool check_will_show_interstitial(std::string_view hookName) override {
        return interstitial.check_will_show_interstitial(hookName);
    }
    bool show_interstitial(std::string_view hookName) override {
        return interstitial.show_interstitial(hookName, {});
    }

    [[nodiscard]] AdUnit& unit(Unit which);
    [[nodiscard]] bool is_eu() const { return is_eu_; }
    void set_ads_displayed_logging(bool on) { milestones_.logging = on; }
    [[nodiscard]] bool get_ads_displayed_logging() const { return milestones_.logging; }
    void set_xp_counted_mode(bool on) { interstitial.xp_counted_mode = on; }
    [[nodiscard]] bool get_xp_counted_mode() const { return interstitial.xp_counted_mode; }

    // The names that the studio's older games use.
    void remove_banner() { remove_ads(); }
    void show_admob_banner(bool on);
    bool load_kidoz_panel(PanelUnit::Show options) { return panel.show_panel(options); }
    void hide_kidoz_panel(bool keep_state = false) { panel.hide_panel(keep_state); }

    // Adds its debug panel to the parent.
    Group& test(Group& parent, Vec2 at = {});
    // Debug builds only.
    void set_debug_params(const DebugParams& params);
    void printRoadMaps();

    Mediation mediation;
    AdAudio audio{mediation};
    AdLoadingScreen ad_loading_screen{mediation};
    BannerUnit banner{mediation, keep_banner_hidden};
    PanelUnit panel{mediation};
    InterstitialUnit interstitial{mediation, surroundings()};
    RewardedUnit video{mediation, surroundings()};
    SimulatedAds simulated_ads{mediation};

    // When set, it drops the hooks of every provider for which it answers true.
    ProviderCheck check_provider_disabled;

private:
    Surroundings surroundings() { return {banner, panel, ad_loading_screen, audio, milestones_}; }

    // Why this build or device has no ads, if so.
    [[nodiscard]] std::optional<std::string_view> refusal() const;
    void fetchSettings();
    void on_system_event(SystemEvent event);
    void cancel_all_timers();
    void stop(bool keep_state);
    void announce(Json event) const;

    Milestones milestones_{mediation};
    MediationSettings settings_{mediation};
    NativeSetup native_{mediation};
    Timer autoinit_timer_;
    Seconds last_suspended_{};
    bool is_eu_ = false;
};

}  // namespace kettle::ads
