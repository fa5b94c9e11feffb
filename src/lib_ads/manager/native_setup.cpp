/*
 * Loads the native plugins and uses them to prepare the ad id and the ad-quality SDK.
 * loadUtilities has to run before init_adid, which gets a new id from that plugin. Where plugins
 * cannot be loaded, these steps do nothing and the start goes on.
 */
#include "lib_ads/manager/native_setup.h"

#include "engine/native/device.h"
#include "engine/native/plugin.h"
#include "engine/native/plugins.h"
#include "frame/frame.h"
#include "lib_ads/manager/mediation.h"

namespace kettle::ads {

NativeSetup::NativeSetup(Mediation& mediation)
    : Owner(mediation.frame.engine), is_simulator(engine().device().isSimulator()), mediation_(mediation) {}

Plugin* NativeSetup::load(std::string_view name) const {
    const Settings& settings = mediation_.frame.nilopa_settings;
    Plugin* plugin = settings.nativeBuild && !is_simulator ? engine().plugins().load(name) : nullptr;
    if (plugin != nullptr) plugin->call("SetDebugMode", settings.debug);
    return plugin;
}

void NativeSetup::loadUtilities() {
    if (!mediation_.frame.nilopa_settings.nativeutils_disabled)
        utilities_ = load("plugin.nilopa.nativeutils");
}

void NativeSetup::init_adid() {
    Frame& frame = mediation_.frame;
    AdUtils& utils = mediation_.lib_ads_utils;
    // Happens once per installation, since the mark is saved with the session. It must precede
    // load_adid, or the old id would be taken up again.
    if (frame.session.adid_removed != true) {
        utils.delete_adid();
        frame.session.adid_removed = true;
        frame.utils.saveSession();
    }
    // Without the plugin no id is made, and a later call can try again.
    if (utils.load_adid() || utilities_ == nullptr) return;
    if (const std::optional<std::string> id = json::text(utilities_->call("get_random_UUID"))) {
        utils.save_adid(*id, true);
    }
}

void NativeSetup::init_ad_quality_sdk(Callback then) {
    const Settings& settings = mediation_.frame.nilopa_settings;
    Plugin* sdk = settings.ironsource_adquality ? load("plugin.nilopa.ironsource.adquality") : nullptr;
    if (sdk == nullptr || sdk->call("is_initialized") == true || !sdk->has("init")) {
        then();
        return;
    }
    Json options = Json::object();
    if (settings.ironsource_adquality_app_key) options["app_key"] = *settings.ironsource_adquality_app_key;
    if (settings.debug) options["log_level"] = "VERBOSE";
    sdk->invoke("init", Json::array({options}), *this, [this, then = std::move(then)](const Json& event) {
        // The result is only logged: `then` runs after a failure too, so the SDK cannot hold up
        // the networks' start.
        mediation_.log("ad quality result: " + json::textForm(json::field(event, "result")));
        then();
    });
}

}  // namespace kettle::ads
