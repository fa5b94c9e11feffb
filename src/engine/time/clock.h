#pragma once

#include <cstdint>
#include <functional>

#include "engine/time/duration.h"

namespace kettle {

// The app's own time, which moves in fixed steps and stands still in a suspend, and the calendar, which
// doesn't.
class Clock {
public:
    using Calendar = std::function<std::int64_t()>;

    explicit Clock(Calendar calendar) : calendar_(std::move(calendar)) {}

    // Since the app's start.
    [[nodiscard]] Duration now() const { return kStep * static_cast<double>(steps_); }
    [[nodiscard]] std::int64_t steps() const { return steps_; }
    [[nodiscard]] std::int64_t epochSeconds() const { return calendar_(); }

    void advance() { ++steps_; }

private:
    Calendar calendar_;
    std::int64_t steps_ = 0;
};

}  // namespace kettle
