#pragma once

#include <string_view>

#include "engine/time/duration.h"

namespace kettle {

namespace scene {
inline constexpr std::string_view kHome = "src.actions.sceneHome";
inline constexpr std::string_view kPlayroom = "src.actions.scenePlayroom";
inline constexpr std::string_view kPipes = "src.actions.scenePipes";
inline constexpr std::string_view kMilk = "src.actions.sceneMilk";
inline constexpr std::string_view kFGarden = "src.actions.sceneFGarden";
inline constexpr std::string_view kSmoothie = "src.actions.sceneSmoothie";
inline constexpr std::string_view kVGarden = "src.actions.sceneVGarden";
inline constexpr std::string_view kSoup = "src.actions.sceneSoup";
}  // namespace scene

// Between any two scenes, but for the way from a mini-game to its kitchen.
inline constexpr Duration kSceneFade = 100ms;

}  // namespace kettle
