#pragma once

#include <memory>

#include "engine/audio/mixer.h"

namespace kettle::desktop {

// The mixer of the machine's sound card; a silent one when there is none. Only one may be open at a time.
std::unique_ptr<Mixer> openMixer();

}  // namespace kettle::desktop
