#pragma once

#include <atomic>
#include <limits>

#include "engine/core/workers.h"

namespace kettle::test {

// Starts threads as the machine does until it has started as many as it allows, then refuses each one, as a
// system does whose user runs all the threads they may. It serves every thread.
class ThreadLimit : public Threads {
public:
    // Counting from the next start: that many more are allowed, and those after them refused.
    void allow(int more) { allowed_ = started_ + more; }
    void allowAll() { allowed_ = std::numeric_limits<int>::max(); }

    [[nodiscard]] int started() const { return started_; }
    [[nodiscard]] int refused() const { return refused_; }
    // Those started whose body has not returned yet.
    [[nodiscard]] int running() const { return running_; }

    [[nodiscard]] std::optional<std::jthread> start(std::function<void()> body) const override {
        if (started_ >= allowed_) {
            ++refused_;
            return std::nullopt;
        }
        ++started_;
        ++running_;
        auto thread = systemThreads().start([this, body = std::move(body)] {
            body();
            --running_;
        });
        if (!thread) --running_;
        return thread;
    }

private:
    std::atomic<int> allowed_ = std::numeric_limits<int>::max();
    mutable std::atomic<int> started_ = 0;
    mutable std::atomic<int> refused_ = 0;
    mutable std::atomic<int> running_ = 0;
};

}  // namespace kettle::test
