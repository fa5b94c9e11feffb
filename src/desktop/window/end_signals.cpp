#include "desktop/window/end_signals.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include "engine/core/workers.h"

namespace kettle::desktop {
namespace {

constexpr std::array kEndSignals{SIGTERM, SIGINT, SIGHUP};
// Without a thread to wake it, the loop looks this often: well within the second in which the game must end,
// and seldom enough for a game in the background to cost nothing.
constexpr std::chrono::milliseconds kLookWithoutWaker{100};

// Shared by the handler, which may run on any thread at any moment, the waker and the loop.
std::atomic<bool> arrivedOnce = false;
std::atomic<bool> stopping = false;
static_assert(std::atomic<bool>::is_always_lock_free);
// The two ends of a pipe that wakes the waker. It is opened once and never closed, so that a handler never
// writes to a file that took over its number.
std::atomic<int> wakeRead = -1;
std::atomic<int> wakeWrite = -1;
static_assert(std::atomic<int>::is_always_lock_free);

void wakeTheWaker() {
    const char byte = 0;
    // A full pipe holds a wake already.
    [[maybe_unused]] const auto written = write(wakeWrite, &byte, 1);
}

void noteEnd(int /*signal*/) {
    EndSignals::note();
}

// False when the system gives no pipe.
bool openPipeOnce() {
    if (wakeRead >= 0) return true;
    std::array<int, 2> ends{};
    // Not handed on to the programs that the game starts, such as the one that opens a web page.
    if (pipe2(ends.data(), O_CLOEXEC) != 0) return false;
    fcntl(ends[1], F_SETFL, O_NONBLOCK);
    wakeWrite = ends[1];
    wakeRead = ends[0];
    return true;
}

void takeEndSignals() {
    struct sigaction taking {};
    taking.sa_handler = noteEnd;
    sigemptyset(&taking.sa_mask);
    // The work that a signal interrupts goes on, the saves above all.
    taking.sa_flags = SA_RESTART;
    for (const int signal : kEndSignals) {
        struct sigaction before {};
        sigaction(signal, nullptr, &before);
        const bool ignored = (before.sa_flags & SA_SIGINFO) == 0 && before.sa_handler == SIG_IGN;
        if (!ignored) sigaction(signal, &taking, nullptr);
    }
}

// An event of the window's quit is safe to push from any thread, and wakes a wait for events.
void wakeOnArrival() {
    for (char byte = 0;;) {
        const auto got = read(wakeRead, &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || stopping) return;
        if (!arrivedOnce) continue;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

}  // namespace

EndSignals::EndSignals(const Threads& threads) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    takeEndSignals();
    // The events are there before the waker may push to them.
    if (!openPipeOnce() || SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return;
    stopping = false;
    waker_ = threads.start(wakeOnArrival);
    if (!waker_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// The handlers stay, so that a signal during the last of the program's end changes nothing.
EndSignals::~EndSignals() {
    if (!waker_) return;
    stopping = true;
    wakeTheWaker();
    waker_.reset();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// The first wakes the loop, and is the only one to: one quit ends it, however many signals come, and a
// queue of the window's events full of quits would crowd out the rest.
void EndSignals::note() {
    if (arrivedOnce.exchange(true)) return;
    const int interrupted = errno;
    wakeTheWaker();
    errno = interrupted;
}

bool EndSignals::arrived() {
    return arrivedOnce;
}

std::optional<std::chrono::milliseconds> EndSignals::longestWait() const {
    if (waker_) return std::nullopt;
    return kLookWithoutWaker;
}

}  // namespace kettle::desktop
