#include "engine/time/timers.h"

#include "engine/core/signal.h"
#include "engine/engine.h"
#include "engine/time/clock.h"

namespace kettle {

struct Timers::Entry : Task {
    Entry(const Clock& itsClock, Duration itsInterval, Callback itsAction, std::optional<int> count)
        : Task(Kind::Timer),
          clock(itsClock),
          interval(itsInterval > 0ms ? itsInterval : 0ms),
          action(std::move(itsAction)),
          firingsLeft(count) {}

    void setPaused(bool paused) override {
        if (paused == pausedAt.has_value()) return;
        if (pausedAt) due += clock.startTime() - *pausedAt;
        pausedAt = paused ? std::optional(clock.startTime()) : std::nullopt;
    }

    [[nodiscard]] bool isDue() const {
        return !ended() && !pausedAt && clock.steps() >= firstStep && reached(clock.now(), due);
    }

    void countFiring() {
        due += interval;
        if (interval < 1ms) firstStep = clock.steps() + 1;
        if (firingsLeft && --*firingsLeft == 0) end();
    }

    const Clock& clock;
    Duration interval;
    Callback action;
    std::optional<int> firingsLeft;
    Duration due = clock.startTime() + interval;
    std::int64_t firstStep = Clock::stepAfter(clock.startTime());
    std::optional<Duration> pausedAt;
};

Timer Timer::tagged(std::string_view tag) const {
    if (auto* task = get<Task>()) task->tag = tag;
    return *this;
}

Timer Timers::start(Owner& owner, Duration interval, Callback action, std::optional<int> count) {
    if (count && *count < 1) return {};
    auto entry = owner.start<Entry>(engine_.clock(), interval, std::move(action), count);
    // Like a repeat of no length, so that a timer that starts itself anew cannot hold up the step.
    if (firing_ && entry->interval < 1ms) entry->firstStep = engine_.clock().steps() + 1;
    entries_.add(entry);
    return Timer(entry);
}

void Timers::step() {
    for (;;) {
        auto due = entries_.snapshot();  // afresh, for what the last firing started
        std::erase_if(due, [](const auto& entry) { return !entry->isDue(); });
        if (due.empty()) return;
        Entry& first = **std::ranges::min_element(due, {}, &Entry::due);
        const Clock::Moment moment(engine_.clock(), first.due);
        first.countFiring();
        firing_ = true;
        guarded(engine_, first.action);
        firing_ = false;
    }
}

std::vector<Timers::Status> Timers::list() {
    std::vector<Status> result;
    for (const auto& entry : entries_.snapshot()) {
        const Duration remaining = entry->due - entry->pausedAt.value_or(engine_.clock().now());
        result.push_back(
            {entry->tag, entry->interval, remaining, entry->firingsLeft, entry->pausedAt.has_value()});
    }
    return result;
}

}  // namespace kettle
