#pragma once

#include <string>

#include "engine/engine.h"
#include "frame/ad_service.h"
#include "frame/lock.h"
#include "frame/parental_gate.h"
#include "frame/screen.h"
#include "frame/session.h"
#include "frame/settings.h"
#include "frame/sounds.h"
#include "frame/ui_effects.h"
#include "frame/utils/utils.h"

namespace kettle {

class Plugin;
namespace debug {
class PerformanceOutput;
}

// What the whole app shares. Start-up owns it and hands it to every layer above.
struct Frame {
    Frame(Engine& itsEngine, Settings settings)
        : engine(itsEngine), nilopa_settings(std::move(settings)), screen(itsEngine.display()) {}

    Engine& engine;
    Settings nilopa_settings;
    Session session;
    const Screen screen;
    Utils utils{*this};
    Sounds sounds{*this};
    UiEffects ui_effects{*this};
    ParentalGate parental_gate{*this};
    // Of the pictures in use: "" or "-hd".
    const std::string suffix = utils.getSuffix().suffix;

    // Held by every full-screen dialog of the app's own while it is open.
    Lock KEY_EVENT_BLOCKED;
    // Keeps the next start of the reminders from asking for the user's permission.
    bool notifications_init_blocked = false;
    // The frame-rate overlay, while there is one; there is never a second.
    Handle<debug::PerformanceOutput> fps;

    // Never null; start-up points it at the ad manager.
    AdService* lib_ads = &noAds_;
    // The studio's native library, on the builds that have it.
    Plugin* nilopaLib = nullptr;

private:
    AdService noAds_;
};

}  // namespace kettle
