/*
 * Spreads work over threads in two ways: `runSideBySide` blocks its caller until a batch of
 * indexed jobs is through, while `BackgroundWork` returns at once and keeps a future for each
 * piece to wait on later.
 */
#include "engine/core/parallel.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace kettle {
namespace {

// More would wait for the memory rather than for each other.
constexpr unsigned kMostThreads = 8;

}  // namespace

void runSideBySide(std::size_t count, const std::function<void(std::size_t)>& job) {
    // 100 jobs on 16 cores get 8 threads, 3 jobs get 3. The core count may be reported as 0, hence
    // the 1.
    const std::size_t threads =
        std::min<std::size_t>({count, std::max(1U, std::thread::hardware_concurrency()), kMostThreads});
    if (threads <= 1) {
        for (std::size_t i = 0; i < count; ++i) job(i);
        return;
    }

    std::atomic<std::size_t> next = 0;
    std::exception_ptr failure;
    std::mutex failureMutex;
    const auto work = [&] {
        // The atomic increment hands each index to exactly one thread.
        for (std::size_t i = next++; i < count; i = next++) {
            try {
                job(i);
            } catch (...) {
                const std::scoped_lock lock(failureMutex);
                // Only the first failure is kept, and the remaining jobs still run.
                if (!failure) failure = std::current_exception();
            }
        }
    };
    {
        std::vector<std::jthread> helpers;
        // Starts at 1 because the calling thread works as well. The helpers join at the closing
        // brace, so `failure` is then read without the lock.
        for (std::size_t i = 1; i < threads; ++i) helpers.emplace_back(work);
        work();
    }
    if (failure) std::rethrow_exception(failure);
}

BackgroundWork::~BackgroundWork() {
    finish();
}

void BackgroundWork::finish() {
    for (const std::future<void>& work : running_) work.wait();
}

void BackgroundWork::start(std::function<void()> work) {
    // Drops only finished futures, since destroying an unfinished one from `std::async` would
    // block.
    std::erase_if(running_, [](const std::future<void>& running) {
        return running.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    // What the work holds, such as the pixels it has unpacked, goes with its end rather than with its future.
    running_.push_back(std::async(std::launch::async,
                                  [work = std::move(work)]() mutable { std::exchange(work, nullptr)(); }));
}

}  // namespace kettle
