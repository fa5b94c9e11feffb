#pragma once

#include "engine/core/owner.h"

namespace kettle {

struct Frame;

// Gives the back key to a full-screen dialog of the app's own for as long as that owner lives, and keeps the
// game from hearing keys meanwhile. Both phases of the key are consumed; `onBack` runs when it goes down.
void claimBackKey(Frame& frame, Owner& dialog, Callback onBack);

// "back" on Android, "q" in the simulator.
bool isDialogBackKey(const Frame& frame, const Key& key);

}  // namespace kettle
