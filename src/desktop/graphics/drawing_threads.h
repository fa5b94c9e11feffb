#pragma once

namespace kettle::desktop {

// Where there is no graphics chip, the system's software renderer starts a thread for each core and, when
// the system refuses one of them, waits for it for good. It is told before it loads to start no more than
// the system gives now, less some for the game's own work, which does without threads that it is refused.
// Nothing changes where the user has set the number.
void limitSoftwareDrawingThreads();

}  // namespace kettle::desktop
