/*
 * The constructor does all the work: it hides the bars once and subscribes to the moments that may
 * bring them back. Resume and a closed alert do not hide them directly; they announce an event on
 * the bus, and the handler of that event does it.
 */
#include "frame/lib_system_ui.h"

#include "engine/io/bus.h"
#include "engine/native/alerts.h"
#include "engine/native/device.h"
#include "engine/native/shell.h"
#include "frame/frame.h"

namespace kettle {

SystemUi::SystemUi(const Frame& frame) : Owner(frame.engine) {
    constexpr const char* kEvent = "setAndroidSystemUiVisibility";
    const Logger log(frame, "LIB_SYSTEM_UI");
    const int threshold = frame.nilopa_settings.lib_system_ui_min_api;
    log("min_android_api: " + std::to_string(threshold));
    const Device& device = engine().device();
    // An unknown API level counts as 0. Returning here leaves the object without subscriptions.
    if (!device.isAndroid() || device.androidApiLevel.value_or(0) < threshold) {
        log("not setting the system UI on this device");
        return;
    }

    const auto apply = [this] { engine().shell().setAndroidSystemUiVisibility("immersiveSticky"); };
    const auto askAgain = [this] { engine().bus().announce(kEvent); };
    onEvent(kEvent, [apply](const Json& /*event*/) { apply(); });
    onSystem([askAgain](SystemEvent event) {
        if (event == SystemEvent::Resume) askAgain();
    });
    engine().alerts().closed.connect(*this, askAgain);
    apply();
}

}  // namespace kettle
