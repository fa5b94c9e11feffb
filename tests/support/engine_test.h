#pragma once

#include "engine/display/group.h"
#include "support/fixture.h"

namespace kettle::test {

// The bare engine with an empty stage, running on `desktop` from the start of the test.
class EngineTest : public Fixture {
public:
    // In place of the running one.
    void start(drive::VirtualHost::Options options);

protected:
    void SetUp() override { start({}); }
    void TearDown() override;

private:
    void stop();

    std::unique_ptr<Engine> engine_;
};

}  // namespace kettle::test
