#pragma once

#include "engine/core/owner.h"

namespace kettle {
class Plugin;
}

namespace kettle::ads {

struct Mediation;

// What the native plugins must have done before any network starts: the ad id, and the ad-quality SDK.
class NativeSetup : private Owner {
public:
    explicit NativeSetup(Mediation& mediation);

    void loadUtilities();
    // A random id of this installation's own, never the device's advertising id.
    void init_adid();
    // `then` runs at once where there is nothing to wait for.
    void init_ad_quality_sdk(Callback then);

    bool is_simulator;

private:
    // Null on builds and devices without plugins.
    Plugin* load(std::string_view name) const;

    Mediation& mediation_;
    Plugin* utilities_ = nullptr;
};

}  // namespace kettle::ads
