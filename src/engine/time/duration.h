#pragma once

#include <chrono>
#include <limits>

namespace kettle {

using namespace std::chrono_literals;

// Every std::chrono duration converts to this one: 500ms, 2s, 93.33ms.
using Duration = std::chrono::duration<double, std::milli>;

inline constexpr int kStepsPerSecond = 60;
inline constexpr Duration kStep{1000.0 / kStepsPerSecond};
inline constexpr Duration kForever{std::numeric_limits<double>::infinity()};

// Whether a span has run out. Steps are no whole milliseconds, so rounding must not cost one.
constexpr bool reached(Duration elapsed, Duration span) {
    return elapsed.count() + 1e-4 >= span.count();
}

}  // namespace kettle
