#include "engine/core/workers.h"

#include <atomic>
#include <latch>
#include <numeric>
#include <stdexcept>

#include <gtest/gtest.h>

#include "support/thread_limit.h"

namespace kettle {
namespace {

TEST(Workers, RunEveryJobOnAFixedNumberOfThreadsHoweverManyWaitOrAreRefused) {
    for (const int allowed : {0, 1, 2, 100}) {
        SCOPED_TRACE(testing::Message() << allowed << " threads allowed");
        test::ThreadLimit limit;
        limit.allow(allowed);
        constexpr int kMost = 3;
        constexpr int kJobs = 40;
        std::atomic<int> ran = 0;
        std::atomic<int> atOnce = 0;
        std::atomic<int> mostAtOnce = 0;
        int accepted = 0;
        {
            Workers workers(limit, kMost);
            for (int i = 0; i < kJobs; ++i) {
                accepted += workers.run([&] {
                    mostAtOnce = std::max(mostAtOnce.load(), ++atOnce);
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    --atOnce;
                    ++ran;
                })
                                ? 1
                                : 0;
            }
            workers.finish();
            EXPECT_EQ(ran, accepted) << "every accepted job has ended once `finish` returns";
            EXPECT_LE(workers.threadCount(), std::min(kMost, allowed));
        }
        EXPECT_EQ(accepted, allowed == 0 ? 0 : kJobs) << "a job is refused only when no thread at all runs";
        EXPECT_LE(mostAtOnce, kMost);
        EXPECT_EQ(ran, accepted);
    }
}

TEST(Workers, RunSideBySideWithoutAnyThreadAndPassOnAFailure) {
    for (const int allowed : {0, 100}) {
        test::ThreadLimit limit;
        limit.allow(allowed);
        Workers workers(limit, 4);
        std::vector<int> done(1000);
        workers.runSideBySide(done.size(), [&](std::size_t i) { done[i] = static_cast<int>(i); });
        std::vector<int> all(done.size());
        std::iota(all.begin(), all.end(), 0);
        EXPECT_EQ(done, all);
        EXPECT_THROW(workers.runSideBySide(10,
                                           [](std::size_t i) {
                                               if (i == 7) throw std::runtime_error("seven");
                                           }),
                     std::runtime_error);
    }
}

// A job's captures go before it counts as ended, so that nothing of it is freed behind the back of one who
// waits for it, such as a test that forks next.
TEST(Workers, AJobLetsGoOfWhatItHoldsBeforeItHasEnded) {
    Workers workers(systemThreads(), 2);
    auto held = std::make_shared<int>(1);
    std::latch started(1);
    ASSERT_TRUE(workers.run([held, &started] { started.count_down(); }));
    started.wait();
    workers.finish();
    EXPECT_EQ(held.use_count(), 1);
}

}  // namespace
}  // namespace kettle
