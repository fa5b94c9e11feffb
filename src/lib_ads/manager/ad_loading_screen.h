#pragma once

#include "engine/core/owner.h"

namespace kettle {
class Object;
}

namespace kettle::ads {

struct Mediation;

// The black screen behind a full-screen ad, for devices on which the ad leaves the insets uncovered.
class AdLoadingScreen {
public:
    explicit AdLoadingScreen(const Mediation& mediation) : mediation_(mediation) {}

    void show_ad_loading_screen(bool on, bool force = false);
    [[nodiscard]] bool isUp() const { return static_cast<bool>(screen_); }

private:
    const Mediation& mediation_;
    Handle<Object> screen_;
};

}  // namespace kettle::ads
