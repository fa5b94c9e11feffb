#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/memory_budget.h"

namespace kettle {

// How many threads each kind of work beside the game has at the most, all in one place. Neither a slow disk
// nor a long list raises them: a job that finds them all busy waits its turn.
namespace most_threads {
// Writing the contents of saves side by side, changing their names, syncing their folders, and sweeping away
// the drafts of an ended run.
constexpr int kSaves = 8;
// Unpacking pictures and checking stored and downloaded ones; fewer on a machine with fewer cores. More
// would wait for the memory rather than for each other.
constexpr int kBeside = 8;
}  // namespace most_threads

// How much memory the work beside the game holds at the most, in the same way. Decoding a picture from
// outside holds the most: a progressive JPEG of 4096 pixels a side keeps some 48 MiB of coefficients and,
// decoded for a screen, 16 MiB of pixels and the shrink's 6 MiB, so two such run at once, and twenty of
// them add less than a quarter of a GiB to what the game holds at its most.
namespace most_memory {
constexpr std::size_t kBeside = std::size_t{160} << 20;
}  // namespace most_memory

// Starts the threads of the work beside the game. The system may refuse one, as when the user runs as many
// as they may: that is a job that fails or is done another way, never an abort. A test stands in for it to
// refuse any start.
class Threads {
public:
    Threads() = default;
    Threads(const Threads&) = delete;
    Threads& operator=(const Threads&) = delete;
    virtual ~Threads() = default;

    // Runs `body` on a new thread, joined when the handle goes; nothing when the system refuses one.
    [[nodiscard]] virtual std::optional<std::jthread> start(std::function<void()> body) const = 0;
};

// The machine's own. It has no state, and serves every thread.
const Threads& systemThreads();

// A fixed number of threads at the most, started as jobs come and kept for the next ones, which they take
// in their order. A thread is started only for a job that no thread waiting or on its way to wait will
// take. A job lets go of what it holds before it counts as ended, its lease of memory included.
class Workers {
public:
    // Its jobs borrow from `memory` bytes.
    Workers(const Threads& threads, int most, std::size_t memory = 0);
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;
    // Closes the pool: from then on it takes no job, not even from one of its own jobs. Those taken before
    // are all run, and this waits for them and for the threads to end.
    ~Workers();

    // False when there is no thread to run it and none can be started, or the pool has begun to close:
    // then it is dropped, unrun, before this returns, so that a promise that it holds is broken rather than
    // waited for.
    [[nodiscard]] bool run(std::function<void()> job);
    // Runs `job(0)` to `job(count - 1)` on this thread and on such of the workers as are free, and returns
    // once all have ended. It needs no worker at all, so it cannot fail for want of a thread. The jobs must
    // share nothing that they change. An exception from one is thrown again here.
    void runSideBySide(std::size_t count, const std::function<void(std::size_t)>& job);

    // Returns once every job given so far has ended and no thread is still on its way to its wait, so that
    // none holds what a fork would take with it.
    void finish();
    // Those of its threads that it keeps; none once it has begun to close.
    [[nodiscard]] int threadCount() const;
    // What its jobs hold in memory keeps to this.
    [[nodiscard]] MemoryBudget& memory() { return memory_; }

private:
    void work();
    [[nodiscard]] bool idle() const;

    const Threads& threads_;
    const int most_;
    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    int starting_ = 0;  // threads started that have not come to their wait yet
    int waiting_ = 0;   // threads with no job
    int busy_ = 0;      // jobs that have begun and not ended
    bool closing_ = false;
    MemoryBudget memory_;
    std::vector<std::jthread> running_;  // last, so that they have ended before the rest goes
};

}  // namespace kettle
