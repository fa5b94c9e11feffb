/*
 * Checks who gets memory from a budget, when, and in what order. Each `Borrower` asks on its own
 * thread and keeps its lease until told to give it back, so a test can line up several and let
 * them go one by one. The tests wait for `waiting` or `answered` to change before the next move,
 * which fixes the order of the queue without relying on timing. The last test borrows from inside
 * the jobs of a worker pool instead.
 */
#include "engine/core/memory_budget.h"

#include <atomic>
#include <chrono>
#include <latch>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/workers.h"

namespace kettle {
namespace {

// Polls until it holds; false after so long that it never will.
template <class Condition>
bool eventually(const Condition& condition) {
    // The limit turns a wait that would hang into a failed assertion.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

// A borrower on a thread of its own, which holds its lease until told to give it back.
class Borrower {
public:
    Borrower(MemoryBudget& budget, std::size_t bytes, std::stop_token stop = {})
        : thread_([this, &budget, bytes, stop] {
              // Blocks until the lease is granted or the stop ends the wait, which leaves it
              // empty. The lease is local to the thread's body, so it goes back when the thread
              // ends.
              std::optional<MemoryBudget::Lease> lease = budget.borrow(bytes, stop);
              lentWhenGranted_ = budget.lent();
              granted_ = lease.has_value();
              // Set last, so that whoever sees an answer also sees the two figures stored before
              // it.
              answered_ = true;
              giveBack_.wait();
          }) {}
    Borrower(const Borrower&) = delete;
    Borrower& operator=(const Borrower&) = delete;
    ~Borrower() { giveBack(); }

    void giveBack() {
        // Tests call this before the destructor does, and the latch may be counted down just once.
        // After the join the lease is back in the budget.
        if (!givenBack_.exchange(true)) giveBack_.count_down();
        if (thread_.joinable()) thread_.join();
    }
    [[nodiscard]] bool answered() const { return answered_; }
    [[nodiscard]] bool granted() const { return granted_; }
    [[nodiscard]] std::size_t lentWhenGranted() const { return lentWhenGranted_; }

private:
    std::latch giveBack_{1};
    std::atomic<bool> givenBack_ = false;
    std::atomic<bool> answered_ = false;
    std::atomic<bool> granted_ = false;
    std::atomic<std::size_t> lentWhenGranted_ = 0;
    std::jthread thread_;  // last, so that it starts once the rest is there
};

TEST(MemoryBudget, BorrowersWaitInTurnUntilWhatIsLentLeavesRoom) {
    MemoryBudget budget(100);
    std::optional<MemoryBudget::Lease> earlier = budget.borrow(60, {});
    // 60 + 50 is over 100, so this one waits. Seeing it in the queue before the next is made puts
    // it in front.
    Borrower first(budget, 50);
    ASSERT_TRUE(eventually([&] { return budget.waiting() == 1; }));
    Borrower second(budget, 10);  // would fit, but comes after the first
    ASSERT_TRUE(eventually([&] { return budget.waiting() == 2; }));
    EXPECT_FALSE(first.answered() || second.answered());

    earlier.reset();
    ASSERT_TRUE(eventually([&] { return first.answered() && second.answered(); }));
    EXPECT_TRUE(first.granted() && second.granted());
    // Had the second been served first, it would have seen 10 lent. The peak of 60 is also the
    // earlier lease alone, so the 50 was not lent beside it.
    EXPECT_EQ(second.lentWhenGranted(), 50 + 10) << "the second after the first";
    EXPECT_EQ(budget.mostLent(), 60);
}

TEST(MemoryBudget, OneThatNeedsMoreThanTheWholeRunsAlone) {
    MemoryBudget budget(100);
    Borrower small(budget, 30);
    ASSERT_TRUE(eventually([&] { return small.answered(); }));
    // 150 can never fit in 100, so it is granted once nothing else is lent. The 10 behind it waits
    // until the 150 is back.
    Borrower large(budget, 150);
    ASSERT_TRUE(eventually([&] { return budget.waiting() == 1; }));
    Borrower after(budget, 10);
    ASSERT_TRUE(eventually([&] { return budget.waiting() == 2; }));

    small.giveBack();
    ASSERT_TRUE(eventually([&] { return large.answered(); }));
    EXPECT_EQ(large.lentWhenGranted(), 150);
    EXPECT_FALSE(after.answered());
    large.giveBack();
    ASSERT_TRUE(eventually([&] { return after.answered(); }));
    EXPECT_EQ(after.lentWhenGranted(), 10);
    EXPECT_EQ(budget.mostLent(), 150);
}

// However long the others hold theirs; those behind it go on waiting their turn.
TEST(MemoryBudget, AStopEndsAWait) {
    MemoryBudget budget(100);
    Borrower full(budget, 100);
    ASSERT_TRUE(eventually([&] { return full.answered(); }));
    std::stop_source stopper;
    Borrower stopped(budget, 1, stopper.get_token());
    ASSERT_TRUE(eventually([&] { return budget.waiting() == 1; }));
    Borrower behind(budget, 1);
    ASSERT_TRUE(eventually([&] { return budget.waiting() == 2; }));
    stopper.request_stop();
    ASSERT_TRUE(eventually([&] { return stopped.answered(); }));
    EXPECT_FALSE(stopped.granted());
    // Just the stopped one has left the queue; the one behind still waits for the full lease.
    EXPECT_EQ(budget.waiting(), 1);
    full.giveBack();
    ASSERT_TRUE(eventually([&] { return behind.answered(); }));
    EXPECT_TRUE(behind.granted());
}

// A job that throws has ended all the same, and what it borrowed is the pool's again before `finish` returns.
TEST(MemoryBudget, AJobGivesBackWhatItBorrowedBeforeItHasEnded) {
    Workers workers(systemThreads(), 2, 100);
    MemoryBudget& memory = workers.memory();
    // Each job holds its lease until both have one, so the peak must be 40 + 40 = 80, which fits
    // in 100. The throwing job gives its lease back as the exception leaves it.
    std::latch borrowed(2);
    for (const bool throws : {false, true}) {
        ASSERT_TRUE(workers.run([&memory, &borrowed, throws] {
            const std::optional<MemoryBudget::Lease> lease = memory.borrow(40, {});
            borrowed.count_down();
            borrowed.wait();
            if (throws) throw std::runtime_error("out of memory");
        }));
    }
    workers.finish();
    EXPECT_EQ(memory.mostLent(), 80) << "side by side";
    EXPECT_EQ(memory.lent(), 0);
}

}  // namespace
}  // namespace kettle
