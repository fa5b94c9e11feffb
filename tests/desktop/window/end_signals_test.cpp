#include "desktop/window/end_signals.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/workers.h"

namespace kettle::test {
namespace {

int quitsWaiting() {
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT);
}

// However many signals come, the window's events hold one quit: a queue full of them would crowd out the
// rest. In a process of its own, since the handlers and what they noted stay for the rest of it.
TEST(EndSignals, PushOneQuitHoweverManyCome) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            constexpr int kSignals = 1000;
            SDL_InitSubSystem(SDL_INIT_EVENTS);
            {
                const desktop::EndSignals signals(systemThreads());
                for (int sent = 0; sent < kSignals; ++sent) std::raise(SIGTERM);
                while (quitsWaiting() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                // Had each signal pushed its own, many more would be in within a tenth of a second.
                for (int look = 0; look < 100 && quitsWaiting() < kSignals; ++look)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            std::_Exit(desktop::EndSignals::arrived() && quitsWaiting() == 1 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kettle::test
