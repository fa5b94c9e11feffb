/*
 * Runs a bare engine on a virtual host, stopping the old run before a new one and before the base
 * class checks its errors.
 */
#include "support/engine_test.h"

#include "frame/config.h"

namespace kettle::test {

void EngineTest::start(drive::VirtualHost::Options options) {
    stop();
    makeHost(std::move(options));
    engine_ = std::make_unique<Engine>(host().platform(), config::content());
    host().start(*engine_);
}

void EngineTest::TearDown() {
    stop();
    Fixture::TearDown();
}

void EngineTest::stop() {
    if (engine_) host().stop();
    engine_.reset();
}

}  // namespace kettle::test
