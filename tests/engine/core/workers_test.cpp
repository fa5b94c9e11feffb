#include "engine/core/workers.h"

#include <atomic>
#include <condition_variable>
#include <future>
#include <latch>
#include <mutex>
#include <numeric>
#include <stdexcept>

#include <gtest/gtest.h>

#include "support/thread_limit.h"

namespace kettle {
namespace {

using namespace std::chrono_literals;

// Starts threads as the machine does, and counts them; held, it keeps each new one short of its body until
// let go, as a loaded machine keeps a thread that it has just made.
class HeldThreads : public Threads {
public:
    void hold() { set(true); }
    void letGo() { set(false); }
    [[nodiscard]] int started() const { return started_; }
    // Those that have been let into their body.
    [[nodiscard]] int entered() const { return entered_; }

    [[nodiscard]] std::optional<std::jthread> start(std::function<void()> body) const override {
        ++started_;
        return systemThreads().start([this, body = std::move(body)] {
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [this] { return !holding_; });
            }
            ++entered_;
            body();
        });
    }

private:
    void set(bool holding) {
        {
            const std::scoped_lock lock(mutex_);
            holding_ = holding;
        }
        changed_.notify_all();
    }

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool holding_ = false;
    mutable std::atomic<int> started_ = 0;
    mutable std::atomic<int> entered_ = 0;
};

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

// The job that a thread was started for may be taken by one that has just ended its own; the new thread then
// takes the next job, so none is started for that one. Nor does `finish` return while a thread is on its way
// to its wait, holding the allocator's locks perhaps, which a fork would take with it.
TEST(Workers, AThreadStillStartingTakesTheNextJobAndIsWaitedFor) {
    HeldThreads threads;
    Workers workers(threads, 4);
    std::latch firstBegun(1);
    std::latch firstMayEnd(1);
    std::latch secondBegun(1);
    std::latch secondMayEnd(1);
    ASSERT_TRUE(workers.run([&] {
        firstBegun.count_down();
        firstMayEnd.wait();
    }));
    firstBegun.wait();
    threads.hold();
    ASSERT_TRUE(workers.run([&] {
        secondBegun.count_down();
        secondMayEnd.wait();
    }));
    ASSERT_EQ(threads.started(), 2) << "the first thread is busy";
    firstMayEnd.count_down();
    secondBegun.wait();  // on the first thread, while the second is held

    std::latch thirdRan(1);
    ASSERT_TRUE(workers.run([&] { thirdRan.count_down(); }));
    EXPECT_EQ(threads.started(), 2) << "the held thread will take it";

    // Once the jobs have run out, with the thread still held, `finish` waits for the thread all the same:
    // only a wait that ends can show that, so a `finish` that returns meanwhile fails here.
    constexpr auto kHeldWhileFinishing = 200ms;
    std::future<void> finished = std::async(std::launch::async, [&] { workers.finish(); });
    secondMayEnd.count_down();
    thirdRan.wait();
    EXPECT_EQ(finished.wait_for(kHeldWhileFinishing), std::future_status::timeout);
    threads.letGo();
    finished.wait();
    EXPECT_EQ(threads.entered(), threads.started()) << "no thread is still starting once `finish` returns";
}

// A job that runs as the pool closes may still hand it work, as one that runs jobs side by side does. Once
// the close has begun that is refused, so the caller does it itself; what was taken before is run.
TEST(Workers, WorkHandedToAClosingPoolIsRefusedAndWhatWasTakenBeforeIsRun) {
    test::ThreadLimit limit;
    limit.allow(1);
    std::atomic<bool> takenBeforeRan = false;
    std::atomic<bool> handedLater = false;
    std::atomic<bool> handedLaterRan = false;
    std::vector<int> done(100);
    std::latch closing(1);
    {
        Workers workers(limit, 2);
        ASSERT_TRUE(workers.run([&] { closing.wait(); }));
        ASSERT_TRUE(workers.run([&] {  // waits on the one thread, since the second is refused
            // The close has begun once the pool no longer keeps its threads.
            while (workers.threadCount() > 0) std::this_thread::yield();
            handedLater = workers.run([&] { handedLaterRan = true; });
            workers.runSideBySide(done.size(), [&](std::size_t i) { done[i] = 1; });
        }));
        ASSERT_TRUE(workers.run([&] { takenBeforeRan = true; }));
        limit.allowAll();
        closing.count_down();
    }
    EXPECT_FALSE(handedLater);
    EXPECT_FALSE(handedLaterRan);
    EXPECT_TRUE(takenBeforeRan);
    EXPECT_EQ(std::accumulate(done.begin(), done.end(), std::size_t{0}), done.size());
}

}  // namespace
}  // namespace kettle
