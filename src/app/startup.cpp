/*
 * Starts the game in two stages. The constructor makes the ad manager and sets a timer;
 * secondStage then prepares the engine, restores the session and, where the settings ask for it,
 * gets the remote configuration and starts the native layer. EXECUTE_MAIN loads ads and sounds,
 * defines the scenes and goes to the home scene. Debug panels are opened by name, and a new one
 * takes the place of the last.
 */
#include "app/startup.h"

#include "actions/scenes.h"
#include "engine/display/display.h"
#include "engine/display/group.h"
#include "engine/io/json.h"
#include "engine/native/plugins.h"
#include "engine/native/shell.h"
#include "engine/physics/physics.h"
#include "engine/scenes/scene_manager.h"
#include "engine/time/clock.h"
#include "frame/debug/button_panel.h"
#include "frame/frame.h"
#include "frame/lib_overlay.h"
#include "lib_ads/lib_ads_v2.h"
#include "services/lib_remote_config.h"
#include "services/lib_singular.h"
#include "world/scene_names.h"

namespace kettle {
namespace {

// Lets the system settle the screen's measures first.
constexpr Duration kSecondStageDelay = 250ms;
constexpr Duration kFirstFade = 800ms;
constexpr float kMusicVolume = 0.3F;

}  // namespace

Startup::Startup(Frame& frame, std::optional<std::string> panel)
    : Owner(frame.engine), frame_(frame), panel_(std::move(panel)), systemUi_(frame) {
    lib_ads_ = std::make_unique<ads::AdManager>(frame, [this](std::string_view provider, const Json& record) {
        services_.lib_singular().log_impression(provider, record);
    });
    after(kSecondStageDelay, [this] { secondStage(); });
}

Startup::~Startup() = default;

bool Startup::openPanel(std::string_view name) {
    // The new panel is made before the old one is removed, so an unknown name leaves the open
    // panel as it is.
    Group* panel = makePanel(name);
    if (panel == nullptr) return false;
    std::exchange(openPanel_, *panel).remove();
    fitOnScreen(*panel);
    return true;
}

Group* Startup::makePanel(std::string_view name) {
    Group& stage = engine().display().stage();
    if (name == "remote_config") return &RemoteConfig::test(frame_, stage);
    if (name == "manager") return &lib_ads_->test(stage);
    // Any other name is looked up as an ad provider; null comes back when there is none or when
    // its adapter has no test.
    const ads::Adapter* adapter = lib_ads_->mediation.providers.load(name);
    return adapter != nullptr && adapter->test ? &adapter->test(stage, {}) : nullptr;
}

void Startup::secondStage() {
    engine().log().prefix = sourcePrefix;
    engine().physics().start();
    engine().display().background = kBlack;
    engine().shell().hideStatusBar();
    keyBack_.emplace(world_);
    loadSession();
    if (!frame_.nilopa_settings.disable_remote_config) services_.lib_remote_config().get_config();
    if (frame_.nilopa_settings.nativeBuild) startNativeLayer();
    EXECUTE_MAIN();
}

void Startup::loadSession() {
    Session& session = frame_.session;
    const Utils& utils = frame_.utils;
    const std::optional<Json> stored = utils.loadTable(frame_.nilopa_settings.session_data_file);
    // Stored data that isn't a JSON object is passed over and the session stays as it was; it then
    // differs from what is stored and is saved over it.
    if (stored && stored->is_object()) session = Session::from(*stored);

    // The time is set once: a stored first_run comes back through Session::from and is kept.
    if (!session.first_run) session.first_run = engine().clock().epochSeconds();
    utils.print_r(session.toJson());
    session.notifications = true;
    // Whenever the stored session lacks what it now holds: a first run, a healed switch, notifications on.
    if (!stored || session.toJson() != *stored) utils.saveSession();
}

void Startup::startNativeLayer() {
    if (frame_.nilopa_settings.singular_enabled) services_.lib_singular().init();
    if (frame_.nilopa_settings.targetPlatform == "itunes" && !engine().device().isSimulator()) {
        frame_.nilopaLib = engine().plugins().load("nilopaLib");
    }
}

void Startup::EXECUTE_MAIN() {
    Logger(frame_, "MAIN")("EXECUTE_MAIN");
    const Settings& settings = frame_.nilopa_settings;
    addLetterbox(frame_);
    if (settings.adsOn()) {
        frame_.utils.init_google_analytics();
        frame_.utils.init_firebase_analytics();
    }
    lib_ads_->load();
    // Set before the first scene is asked for, so that scenes can find the ad manager in the
    // frame.
    frame_.lib_ads = lib_ads_.get();
    frame_.sounds.load();
    frame_.sounds.bgMusic("bg_music", kMusicVolume);
    frame_.session.notifications = settings.push_notifications;
    // The names must be defined before gotoScene asks for one.
    defineScenes(world_, services_);
    engine().scenes().gotoScene(scene::kHome, kFirstFade);
    frame_.utils.handleErrors();
    if (panel_ && !openPanel(*panel_)) engine().log().print("there is no panel named " + *panel_);
}

}  // namespace kettle
