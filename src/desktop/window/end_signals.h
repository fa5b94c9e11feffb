#pragma once

#include <chrono>
#include <optional>
#include <thread>

namespace kettle {
class Threads;
}

namespace kettle::desktop {

// How the system, the user at a terminal and the end of the user's session ask the program to end: SIGTERM,
// SIGINT and SIGHUP. The window's loop takes each as the window's close, in any state of the window, so the
// game saves as a quit does and ends with its usual status. A signal lands on whichever of the process's
// threads the system picks, the renderer's and the mixer's among them, so its handler only notes it and
// wakes a thread of this one's, which wakes the loop's wait for events. Where the system refuses that
// thread, the loop waits no longer than a moment at a time and looks at the note. A signal that the program
// was started to ignore, as under nohup, stays ignored.
class EndSignals {
public:
    // Before the window opens, which would otherwise take the signals in a way of its own. One at a time.
    explicit EndSignals(const Threads& threads);
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;
    ~EndSignals();

    // An end that comes from elsewhere than the window's events, taken as a signal is: safe in a signal's
    // handler and on any thread.
    static void note();
    // Whether one has come. Those after it change nothing, so the saves of the game's end are not cut short.
    [[nodiscard]] static bool arrived();
    // How long the loop may wait for the window's events before it looks at `arrived()` again: for good when
    // an arrival wakes it.
    [[nodiscard]] std::optional<std::chrono::milliseconds> longestWait() const;

private:
    std::optional<std::jthread> waker_;
};

}  // namespace kettle::desktop
