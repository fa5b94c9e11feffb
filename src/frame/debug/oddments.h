#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/geometry.h"

namespace kettle {
class Engine;
class Random;
struct Frame;
}  // namespace kettle

// Small computations and exports for developers.
namespace kettle::debug {

// No test is made.
constexpr bool testNetworkConnection() {
    return true;
}

// "1:02:05"
std::string formatTime(int seconds);
// The local time zone's offset from UTC in seconds, without summer time.
int get_timezone(const Engine& engine);
// One of the `steps` + 1 evenly spaced points from a to b.
Vec2 random_point_on_line(Random& random, Vec2 a, Vec2 b, int steps = 100);
void list_timers(const Engine& engine);

// Saves each animation of a skeleton in the resources as a file of its own, and the rest under `output`.
void spine_export_animations(const Frame& frame, std::string_view skeletonFile,
                             const std::string& prefix = "", const std::optional<std::string>& output = {});
// Undresses every character but the selected one (from 1), and that one too on the way to the playroom.
void reset_character_dress(Frame& frame, std::optional<int> selected_baby_id,
                           std::string_view last_button_pressed);

}  // namespace kettle::debug
