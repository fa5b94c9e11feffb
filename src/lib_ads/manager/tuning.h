#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <string_view>

#include "engine/time/duration.h"

namespace kettle {
struct Settings;
}

namespace kettle::ads {

using Seconds = std::chrono::duration<double>;

// A kind of ad with a waterfall of its own.
enum class Unit { Banner, Interstitial, Video, Panel };

inline constexpr std::array kUnits{Unit::Banner, Unit::Interstitial, Unit::Video, Unit::Panel};

// One value for each unit, in the order of `kUnits`.
template <class T>
struct PerUnit {
    std::array<T, kUnits.size()> values{};

    constexpr T& operator[](Unit unit) { return values.at(static_cast<std::size_t>(unit)); }
    constexpr const T& operator[](Unit unit) const { return values.at(static_cast<std::size_t>(unit)); }
};

constexpr std::string_view nameOf(Unit unit) {
    return PerUnit<std::string_view>{{"banner", "interstitial", "video", "panel"}}[unit];
}

// The ad manager's times and counts.
struct Tuning {
    static constexpr Seconds kDefaultTimeBetweenAds = 60s;

    explicit Tuning(const Settings& settings);

    Seconds MIN_TIME_BETWEEN_ADS = kDefaultTimeBetweenAds;
    // A longer suspend starts the ad manager afresh.
    Seconds SUSPEND_REINIT_TIME = 3600s;
    // How long a hook is left alone after it has failed to fill.
    Seconds NO_FILL_RETRY_TIME = 60s;
    // After a loop in which nothing filled.
    Seconds WATERFALL_LOOP_DELAY = 45s;
    // From the application of the settings to a unit's first preload.
    PerUnit<Seconds> PRELOAD_AFTER_TIME;
    // From one full-screen ad, or attempt at one, to the next preload.
    PerUnit<Seconds> PRELOAD_DELAY;
    int change_scene_max_counter;
};

}  // namespace kettle::ads
