/*
 * Builds the engine, then the frame with its settings, then the start-up, as each later part is
 * made from the one before.
 */
#include "app/app.h"

#include <stdexcept>

#include "app/startup.h"
#include "frame/config.h"
#include "frame/frame.h"

namespace kettle {
namespace {

Settings settingsFor(const Launch& launch, Engine& engine) {
    BuildConfig build = builtWith();
    build.store = launch.store.value_or(build.store);
    // The launch can switch these two on but not off: a build made with debug stays so without the
    // flag.
    build.freetime = build.freetime || launch.freetime;
    build.debug = build.debug || launch.debug;
    if (launch.server) build.hosts = Hosts::all(*launch.server);

    Settings settings = evaluateSettings(build, engine);
    for (const auto& [key, value] : launch.overrides) overrideSetting(settings, key, value);
    return settings;
}

}  // namespace

App::App(const Platform& platform, const Launch& launch)
    : engine_(std::make_unique<Engine>(platform, config::content())) {
    frame_ = std::make_unique<Frame>(*engine_, settingsFor(launch, *engine_));
    if (launch.panel && !frame_->nilopa_settings.debug)
        throw std::invalid_argument("only a debug build has panels");
    engine_->log().print("Kettle Tots");
    if (frame_->nilopa_settings.isFreeTime()) engine_->log().print("Amazon FreeTime Edition");
    startup_ = std::make_unique<Startup>(*frame_, launch.panel);
}

App::~App() {
    // Members are destroyed after this body, in reverse order, so the stage is cleared while the
    // start-up, the frame and the engine still exist.
    engine_->clearStage();
}

bool App::openPanel(std::string_view name) {
    return startup_->openPanel(name);
}

}  // namespace kettle
