#include "desktop/window/display_loss.h"

#include <atomic>
#include <utility>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "desktop/window/end_signals.h"

namespace kettle::desktop {
namespace {

std::atomic<bool> lost = false;
XIOErrorHandler before = nullptr;

// The library calls the handler of a broken connection and then the display's own exit handler, from within
// the call that found the break, on the thread that made it, with the display locked. Where that exit
// handler returns, the library marks the connection as broken, releases the display and returns from the
// call with nothing; every later call on it returns at once. So neither handler ends the program, and
// neither runs the game's end where it stands, in the middle of a call of SDL's, perhaps of its drawing:
// they note the loss, and the loop ends the game at its usual place.
int passOver(Display* /*display*/) {
    return 0;
}

void noteLoss(Display* /*display*/, void* /*unused*/) {
    lost = true;
    EndSignals::note();
}

}  // namespace

DisplayLoss::DisplayLoss(SDL_Window* window) {
    SDL_SysWMinfo info{};
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    before = XSetIOErrorHandler(passOver);
    XSetIOErrorExitHandler(info.info.x11.display, noteLoss, nullptr);
}

// The exit handler goes with the display, which stays for the rest of the process.
DisplayLoss::~DisplayLoss() {
    if (before != nullptr) XSetIOErrorHandler(std::exchange(before, nullptr));
}

bool DisplayLoss::happened() {
    return lost;
}

}  // namespace kettle::desktop
