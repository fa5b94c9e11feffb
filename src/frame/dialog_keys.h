#pragma once

#include "engine/core/owner.h"
#include "frame/lock.h"

namespace kettle {

struct Frame;

// Gives the back key to a full-screen dialog of the app's own for as long as that owner lives. Both phases of
// the key are consumed; `onBack` runs when it goes down. The game hears no keys while the dialog keeps the
// guard, which it lets go of when it closes.
[[nodiscard]] Lock::Guard claimBackKey(Frame& frame, Owner& dialog, Callback onBack);

// "back" on Android, "q" in the simulator.
bool isDialogBackKey(const Frame& frame, const Key& key);

}  // namespace kettle
