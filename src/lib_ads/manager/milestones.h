#pragma once

#include <string_view>

namespace kettle::ads {

struct Mediation;

// Counts the outside networks' ads over all runs, and tells analytics of the round numbers.
class Milestones {
public:
    explicit Milestones(Mediation& mediation) : mediation_(mediation) {}

    void log_ads_displayed(std::string_view provider);

    bool logging = true;

private:
    Mediation& mediation_;
};

}  // namespace kettle::ads
