#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "desktop/journal.h"
#include "engine/core/random.h"
#include "engine/core/task.h"
#include "engine/native/plugins.h"

namespace kettle::desktop {

// Stands in for every native plugin. Each offers every operation, notes the call in the journal (never in the
// log: arguments may be secrets) and does the least that lets the game go on. None ever has an ad.
class StandInPlugins : public Plugins {
public:
    explicit StandInPlugins(std::uint64_t seed, Journal journal = {});
    ~StandInPlugins() override;

    Plugin* load(std::string_view name) override;
    void step() override;

    // What that operation answers from now on, to its caller and to its listener.
    void stub(std::string_view plugin, std::string_view operation, const Json& answer);
    // Takes a whole plugin away, before it is loaded, or one of its operations.
    void withhold(std::string_view plugin) { withheld_.emplace(plugin); }
    void withhold(std::string_view plugin, std::string_view operation);

private:
    class StandIn;

    StandIn& standIn(std::string_view name);

    Random random_;
    Journal journal_;
    std::map<std::string, std::unique_ptr<StandIn>, std::less<>> standIns_;
    std::set<std::string, std::less<>> withheld_;
    std::vector<Callback> replies_;
};

}  // namespace kettle::desktop
