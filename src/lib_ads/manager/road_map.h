#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "lib_ads/hook.h"
#include "lib_ads/manager/tuning.h"

namespace kettle::ads {

// A hook in its waterfall: the rules that the settings give it, and how it has fared.
struct Placement {
    static constexpr double DEFAULT_CAP = 1;

    explicit Placement(Hook itsHook);

    [[nodiscard]] bool capped() const { return displayed >= cap; }
    [[nodiscard]] bool isHouse() const { return hook.p == XP_PROVIDER; }

    Hook hook;
    double pr;       // the lowest comes first
    double cap;      // shows in one cycle
    bool fpe;        // not twice in a row from its provider
    bool firstShow;  // may be the first interstitial of a run

    int displayed = 0;
    bool success = false;  // of its last load
    std::optional<Seconds> last_try;
};

// One unit's placements by priority, and where its waterfall stands. Positions count from 1.
struct RoadMap {
    enum class Mode { Normal, Skipped };

    explicit RoadMap(std::vector<Placement> placements);

    // Null when there is no such position.
    [[nodiscard]] Placement* at(std::size_t position);
    [[nodiscard]] Placement* current() { return at(counter); }
    // The current placement, if it holds an ad.
    [[nodiscard]] Placement* loaded();
    // After the last comes the first.
    [[nodiscard]] std::size_t nextPosition() const { return counter % hooks.size() + 1; }

    void clearCounts();
    void reset_roadmap();
    [[nodiscard]] Json toJson() const;

    std::vector<Placement> hooks;
    std::size_t counter = 0;                 // loading, loaded or last tried; 0 for none
    std::optional<std::size_t> starting_id;  // where the loop under way began
    std::optional<std::string> listen_to;    // the provider whose answer is awaited
    std::optional<std::string> last_provider_shown;
    std::deque<std::size_t> skipped;  // put off to the end of the loop for their `fpe`
    Mode mode = Mode::Normal;
};

}  // namespace kettle::ads
