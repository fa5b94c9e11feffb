/*
 * Lends bytes under one mutex, strictly in the order of turns. With 60 of 100 lent, a request for
 * 50 waits, and a later one for 30 waits behind it although it would fit.
 */
#include "engine/core/memory_budget.h"

#include <algorithm>

namespace kettle {

MemoryBudget::Lease::~Lease() {
    if (budget_ != nullptr) budget_->giveBack(bytes_);
}

std::optional<MemoryBudget::Lease> MemoryBudget::borrow(std::size_t bytes, const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    const std::uint64_t turn = nextTurn_++;
    waiting_.push_back(turn);
    const bool turned = changed_.wait(lock, stop, [&] { return waiting_.front() == turn && fits(bytes); });
    // Erased by value, because a borrower that was stopped may stand anywhere in the queue.
    std::erase(waiting_, turn);
    // The next in line may fit beside this one, or was behind one that has given up.
    changed_.notify_all();
    if (!turned || stop.stop_requested()) return std::nullopt;
    // The lock is still held, so those just woken test `fits` against the new sum.
    lend(bytes);
    return Lease(*this, bytes);
}

std::size_t MemoryBudget::lent() const {
    const std::scoped_lock lock(mutex_);
    return lent_;
}

std::size_t MemoryBudget::mostLent() const {
    const std::scoped_lock lock(mutex_);
    return mostLent_;
}

int MemoryBudget::waiting() const {
    const std::scoped_lock lock(mutex_);
    return static_cast<int>(waiting_.size());
}

void MemoryBudget::lend(std::size_t bytes) {
    lent_ += bytes;
    ++holders_;
    mostLent_ = std::max(mostLent_, lent_);
}

void MemoryBudget::giveBack(std::size_t bytes) {
    {
        const std::scoped_lock lock(mutex_);
        lent_ -= bytes;
        --holders_;
    }
    // Notified after unlocking, so that the woken need not wait for this thread's lock.
    changed_.notify_all();
}

}  // namespace kettle
