#pragma once

#include <functional>

#include "engine/io/json_fwd.h"

namespace kettle::desktop {

// Is told what the app asks of the platform's stand-ins: objects with a `kind`. May be empty.
using Journal = std::function<void(Json)>;

}  // namespace kettle::desktop
