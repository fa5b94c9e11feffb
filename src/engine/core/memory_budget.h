#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <stop_token>
#include <utility>

namespace kettle {

// Lends memory out of a fixed budget to the work beside the game, so that however many pictures come at
// once, what they hold together stays within it. A borrower waits its turn, in the order asked, until what
// it needs fits in what the others leave; one that needs more than the whole budget waits until nobody
// holds any, and nobody else starts while it runs. Only the work beside the game borrows: the game's thread
// must never wait here.
class MemoryBudget {
public:
    explicit MemoryBudget(std::size_t bytes) : budget_(bytes) {}
    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;

    // What one borrower holds; given back when it goes, thrown past or not.
    class Lease {
    public:
        Lease(Lease&& other) noexcept
            : budget_(std::exchange(other.budget_, nullptr)), bytes_(other.bytes_) {}
        Lease& operator=(Lease&&) = delete;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease();

        [[nodiscard]] std::size_t bytes() const { return bytes_; }

    private:
        friend class MemoryBudget;
        Lease(MemoryBudget& budget, std::size_t bytes) : budget_(&budget), bytes_(bytes) {}

        MemoryBudget* budget_;
        std::size_t bytes_;
    };

    // Once `bytes` fit; nothing as soon as `stop` is asked for, however long the others hold theirs. A
    // borrower that already holds a lease must not ask for another: it would wait for itself.
    [[nodiscard]] std::optional<Lease> borrow(std::size_t bytes, const std::stop_token& stop);

    [[nodiscard]] std::size_t budget() const { return budget_; }
    // Lent out now, and the most that was at once.
    [[nodiscard]] std::size_t lent() const;
    [[nodiscard]] std::size_t mostLent() const;
    // How many are waiting for their turn now.
    [[nodiscard]] int waiting() const;

private:
    [[nodiscard]] bool fits(std::size_t bytes) const { return holders_ == 0 || lent_ + bytes <= budget_; }
    void lend(std::size_t bytes);
    void giveBack(std::size_t bytes);

    const std::size_t budget_;
    mutable std::mutex mutex_;
    std::condition_variable_any changed_;
    std::deque<std::uint64_t> waiting_;  // the turns of those who wait, oldest first
    std::uint64_t nextTurn_ = 0;
    std::size_t lent_ = 0;
    std::size_t mostLent_ = 0;
    int holders_ = 0;
};

}  // namespace kettle
