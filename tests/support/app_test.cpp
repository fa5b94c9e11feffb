/*
 * Runs the app on a virtual host, one run at a time. A launch ends the run before, sorts the
 * options into machine and launch settings, then builds the host, the app on its platform, and
 * starts the engine, each needing the one before.
 */
#include "support/app_test.h"

#include "support/studio_server.h"

namespace kettle::test {

void AppTest::launch(Options options) {
    quit();
    options_ = std::move(options);
    drive::VirtualHost::Options machine{.device = options_.device,
                                        .seed = options_.seed,
                                        .patienceMs = options_.patienceMs,
                                        .disk = options_.disk,
                                        .threads = options_.threads,
                                        .diskPace = options_.diskPace};
    // From the second launch on, the clock is read off the old host, so this must precede
    // makeHost.
    if (std::exchange(launched_, true)) machine.epoch = host().epochSeconds();
    Launch launch{.store = options_.store, .freetime = options_.freetime, .debug = options_.debug};
    for (const auto& [key, value] : options_.set) launch.overrides.emplace_back(key, json::encode(value));
    if (options_.server != nullptr) {
        launch.server = options_.server->host();
        machine.trustedCertificates = options_.server->certificateFile();
    }
    makeHost(std::move(machine));
    app_ = std::make_unique<App>(host().platform(), launch);
    host().start(app_->engine());
}

void AppTest::start(Options options) {
    launch(std::move(options));
    wait(1100ms);
}

void AppTest::quit() {
    // The host runs the app's engine, so it stops before the app is destroyed.
    if (app_) host().stop();
    app_.reset();
}

void AppTest::TearDown() {
    quit();
    Fixture::TearDown();
}

}  // namespace kettle::test
