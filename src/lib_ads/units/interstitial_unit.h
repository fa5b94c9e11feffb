#pragma once

#include "lib_ads/manager/parse_settings.h"
#include "lib_ads/units/full_screen_unit.h"

namespace kettle::ads {

// The interstitials, and the rules for when the game may show one.
//
// A house hook's place in the road map says after how many outside ads it is due; until then it is passed
// over. Only when a whole loop has found nothing may it fill in at any position, in one more loop: backfill.
class InterstitialUnit : public FullScreenUnit {
public:
    struct Show {
        bool force = false;  // whatever the time since the last ad
        bool disable_panel_next = false;
        bool check_only = false;
    };

    InterstitialUnit(Mediation& mediation, const Surroundings& surroundings);

    // With none, interstitials are off.
    void allow(HookNames names);
    void resetHousePosition() { xp_position_counter_ = 0; }

    void preload_interstitial() { walk(); }
    bool show_interstitial(std::string_view hookName, Show options);
    bool check_will_show_interstitial(std::string_view hookName, bool force = false);
    [[nodiscard]] bool is_interstitial_available() const;
    // Shows one at every so-manyth call.
    bool change_scene(std::string_view hookName);

    // Off, a house hook is a hook like any other.
    bool xp_counted_mode = true;
    // Debug builds call it after every interstitial event.
    std::function<void(const AdEvent&)> on_interstitial_event_test;

private:
    Step step() override;
    void onTimer() override { walk(); }
    void onAdEvent(const AdEvent& event) override;

    Step endLoop(RoadMap& map);
    bool passesOver(RoadMap& map, const Placement& placement, bool atHousePosition);
    void onPreload(RoadMap& map, const AdEvent& event);
    void onDisplayed(const AdEvent& event);
    void onClosed();

    [[nodiscard]] bool countingPositions() const { return xp_counted_mode && !xp_backfill_mode_; }
    [[nodiscard]] std::size_t housePosition() const { return xp_position_counter_ + 1; }
    // The house hook has had its turn: the waterfall begins again at the top.
    void leaveHousePosition(RoadMap& map);
    void disable_xp_backfill_mode(RoadMap& map);

    [[nodiscard]] bool disabled(std::string_view caller) const;
    bool should_show_interstitial(const Placement& placement, bool check_only);

    HookNames hook_names_;
    bool interstitials_disabled_ = false;
    std::size_t xp_position_counter_ = 0;
    bool xp_backfill_mode_ = false;
    int change_scene_counter_ = 0;
};

}  // namespace kettle::ads
