#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "engine/time/duration.h"

namespace kettle {

// The app's own time, which moves in fixed steps and stands still in a suspend, and the calendar, which
// doesn't.
class Clock {
public:
    using Calendar = std::function<std::int64_t()>;

    // The moment of a timer's firing or a tween's completion, for as long as its callback runs. What starts
    // there counts from that moment rather than from the step that found it due, so chains do not drift.
    class Moment {
    public:
        Moment(Clock& clock, Duration at) : clock_(clock), outer_(std::exchange(clock.moment_, at)) {}
        Moment(const Moment&) = delete;
        Moment& operator=(const Moment&) = delete;
        ~Moment() { clock_.moment_ = outer_; }

    private:
        Clock& clock_;
        std::optional<Duration> outer_;
    };

    explicit Clock(Calendar calendar) : calendar_(std::move(calendar)) {}

    // Since the app's start.
    [[nodiscard]] Duration now() const { return kStep * static_cast<double>(steps_); }
    [[nodiscard]] std::int64_t steps() const { return steps_; }
    [[nodiscard]] std::int64_t epochSeconds() const { return calendar_(); }

    // What a timer or tween started now counts from: the moment being dispatched, else the step's time.
    [[nodiscard]] Duration startTime() const { return moment_.value_or(now()); }
    // The first step later than that time.
    [[nodiscard]] static std::int64_t stepAfter(Duration time) {
        return static_cast<std::int64_t>(std::floor((time + kRounding) / kStep)) + 1;
    }

    void advance() { ++steps_; }

private:
    Calendar calendar_;
    std::int64_t steps_ = 0;
    std::optional<Duration> moment_;
};

}  // namespace kettle
