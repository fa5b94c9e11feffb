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

// Steps are no whole milliseconds, so rounding must not cost one.
inline constexpr Duration kRounding{1e-4};

// Whether a span has run out.
constexpr bool reached(Duration elapsed, Duration span) {
    return elapsed + kRounding >= span;
}

}  // namespace kettle
