#pragma once

#include <string>
#include <string_view>

#include "engine/native/device.h"

namespace kettle::desktop {

// One of the devices that the desktop can stand in for. Throws std::invalid_argument for another name.
Device deviceNamed(std::string_view name);

// "desktop, android, …"
std::string deviceNames();

}  // namespace kettle::desktop
