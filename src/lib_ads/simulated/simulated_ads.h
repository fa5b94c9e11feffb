#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/owner.h"
#include "frame/logger.h"
#include "lib_ads/adapter.h"

namespace kettle::ads {

struct Mediation;

// Stands in for the outside networks in debug builds, where there is no plugin to serve an ad.
class SimulatedAds : private Owner {
public:
    explicit SimulatedAds(Mediation& mediation);

    // The house-ad network needs no plugin, and keeps its real adapter.
    Adapter* get_lib_ads_simulated_plugin(std::string_view provider);
    // Answers a load after a while.
    void preload(AdType type, bool success, const std::string& provider = {}, Duration delay = 2000ms);
    // Serves the ad manager's rewarded videos itself, whatever its settings say; or stops doing so. Outside
    // the simulator it has to be forced. False in a build without `debug`.
    bool load_simulated_ads(bool force = false, bool on = true);

private:
    class Network;

    void show(AdType type, const std::string& provider = {});
    void onFinished(AdType type, bool success);

    Mediation& mediation_;
    Logger log_;
    std::map<std::string, std::unique_ptr<Adapter>, std::less<>> networks_;
    bool rewarded_video_ready_ = false;
};

}  // namespace kettle::ads
