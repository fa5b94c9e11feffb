#pragma once

#include <string>

#include "lib_ads/units/full_screen_unit.h"

namespace kettle::ads {

struct VideoReadiness {
    bool ready = false;
    std::string reason;  // says nothing about a video that is ready
};

// The rewarded videos. They are shown whenever the player asks, within the limits of the hook name.
class RewardedUnit : public FullScreenUnit {
public:
    RewardedUnit(Mediation& mediation, const Surroundings& surroundings);

    void preload_video() { walk(); }
    // A hook name, when given, has the show counted against its limits.
    void show_video(const std::string& hookName = {});
    // Unless it only checks, it sees to a new preload when the network has no video.
    VideoReadiness is_video_ready(const std::string& hookName = {}, bool check_only = false);
    VideoReadiness check_is_video_ready(const std::string& hookName = {}) {
        return is_video_ready(hookName, true);
    }

    bool auto_load_video = true;
    // When set, the waterfall moves only while it answers true.
    std::function<bool()> check_allow_video_ads;

private:
    Step step() override;
    void onTimer() override { walk(); }
    void onAdEvent(const AdEvent& event) override;

    void onPreload(RoadMap& map, const AdEvent& event);
    void endPlayback(bool rewarded);
    void armPreload();
    void tellGame(Action action, bool success) const;

    // Each answers why no video can be shown, or nothing.
    std::optional<std::string> obstacle(const std::string& hookName, bool check_only);
    std::optional<std::string> limitReached(const Hook& hook, const std::string& hookName);
    [[nodiscard]] Json stampsOf(const std::string& hookName) const;

    bool rewarded_video_success_ = false;
};

}  // namespace kettle::ads
