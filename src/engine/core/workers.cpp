/*
 * Runs jobs on a pool that grows one thread at a time, and lets a caller split an indexed job
 * between itself and that pool. `run` queues a job under the lock and starts a thread when the
 * waiting and starting ones cannot cover the queue; each thread loops in `work`, taking from the
 * front. The counters guarded by `mutex_` tell `run` when to grow and `finish` when all is idle.
 * `runSideBySide` queues helpers around one shared `SideBySide`, which has a lock of its own.
 */
#include "engine/core/workers.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <system_error>
#include <utility>

namespace kettle {
namespace {

class SystemThreads final : public Threads {
public:
    [[nodiscard]] std::optional<std::jthread> start(std::function<void()> body) const override {
        try {
            return std::jthread(std::move(body));
        } catch (const std::system_error&) {
            return std::nullopt;  // as many threads as the system allows, or no memory for one more
        }
    }
};

// The jobs of one `runSideBySide`, shared with the workers that help. A worker that comes once the caller
// has finished finds it closed and leaves the caller's job alone.
struct SideBySide {
    SideBySide(std::size_t itsCount, const std::function<void(std::size_t)>& itsJob)
        : count(itsCount), job(&itsJob) {}

    void take() {
        // The atomic counter hands each index out once, whichever thread asks. With a count of 3,
        // one thread may run 0 and 2 and another 1; each then draws a number past the end and
        // stops.
        for (std::size_t i = next++; i < count; i = next++) {
            try {
                (*job)(i);
            } catch (...) {
                const std::scoped_lock lock(mutex);
                // The first exception is kept and later ones are dropped; the remaining indices
                // still run.
                if (!failure) failure = std::current_exception();
            }
        }
    }

    void help() {
        {
            const std::scoped_lock lock(mutex);
            // Checked under the same lock that raises `helping`: either `close` sees this helper
            // and waits for it, or the helper sees `closed` and never follows `job`, which may be
            // gone by then.
            if (closed) return;
            ++helping;
        }
        take();
        {
            const std::scoped_lock lock(mutex);
            --helping;
        }
        left.notify_all();
    }

    // Once no worker is within the caller's job.
    void close() {
        std::unique_lock lock(mutex);
        closed = true;
        left.wait(lock, [this] { return helping == 0; });
    }

    const std::size_t count;
    const std::function<void(std::size_t)>* job;
    std::atomic<std::size_t> next = 0;
    std::mutex mutex;
    std::condition_variable left;
    int helping = 0;
    bool closed = false;
    std::exception_ptr failure;
};

}  // namespace

const Threads& systemThreads() {
    static const SystemThreads threads;
    return threads;
}

Workers::Workers(const Threads& threads, int most, std::size_t memory)
    : threads_(threads), most_(std::max(1, most)), memory_(memory) {}

Workers::~Workers() {
    std::vector<std::jthread> ending;
    {
        const std::scoped_lock lock(mutex_);
        closing_ = true;
        // Moved out so that the threads are joined without the lock, which they need to empty the
        // queue and leave `work`.
        ending = std::move(running_);
    }
    arrived_.notify_all();
    ending.clear();
}

bool Workers::run(std::function<void()> job) {
    std::function<void()> dropped;  // let go of after the lock
    {
        const std::scoped_lock lock(mutex_);
        if (closing_) {
            dropped = std::move(job);
        } else {
            jobs_.push_back(std::move(job));
            // A thread that has been woken for an earlier job still counts as waiting until it takes one.
            if (std::cmp_greater(jobs_.size(), waiting_ + starting_) &&
                std::cmp_less(running_.size(), most_)) {
                // The new thread first needs `mutex_`, which is held here, so its `--starting_`
                // cannot come before the increment below.
                if (auto thread = threads_.start([this] { work(); })) {
                    running_.push_back(std::move(*thread));
                    ++starting_;
                } else if (running_.empty()) {
                    // With no thread at all the job would wait for ever. With at least one it
                    // stays queued, though no new thread could be started.
                    dropped = std::move(jobs_.back());
                    jobs_.pop_back();
                }
            }
        }
    }
    if (dropped) return false;
    arrived_.notify_one();
    return true;
}

void Workers::runSideBySide(std::size_t count, const std::function<void(std::size_t)>& job) {
    if (count == 0) return;
    const auto shared = std::make_shared<SideBySide>(count, job);
    const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
    // One less because the caller works too: 10 jobs on 4 cores with `most_` at 8 give 3 helpers.
    const std::size_t helpers = std::min({count, cores, static_cast<std::size_t>(most_)}) - 1;
    for (std::size_t i = 0; i < helpers; ++i) {
        if (!run([shared] { shared->help(); })) break;
    }
    shared->take();
    // Must come before the return or the rethrow, as helpers use the caller's job. Afterwards none
    // can write `failure`, so it is read without the lock.
    shared->close();
    if (shared->failure) std::rethrow_exception(shared->failure);
}

void Workers::finish() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return idle(); });
}

bool Workers::idle() const {
    return jobs_.empty() && busy_ == 0 && starting_ == 0;
}

int Workers::threadCount() const {
    const std::scoped_lock lock(mutex_);
    return static_cast<int>(running_.size());
}

void Workers::work() {
    std::unique_lock lock(mutex_);
    --starting_;
    // Another thread may have taken the job already, and then this arrival is what `finish` is
    // waiting for.
    if (idle()) idle_.notify_all();
    while (true) {
        ++waiting_;
        arrived_.wait(lock, [this] { return !jobs_.empty() || closing_; });
        --waiting_;
        // The wait ends with an empty queue only when closing, so jobs queued before that are
        // still run.
        if (jobs_.empty()) return;
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        ++busy_;
        lock.unlock();
        try {
            job();
        } catch (...) {
            // a job that throws has ended all the same
        }
        // Done without the lock, as the destructor of something captured may call back into the
        // pool.
        job = nullptr;
        lock.lock();
        --busy_;
        if (idle()) idle_.notify_all();
    }
}

}  // namespace kettle
