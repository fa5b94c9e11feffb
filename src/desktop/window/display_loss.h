#pragma once

struct SDL_Window;

namespace kettle::desktop {

// What the program does when its connection to the display breaks: the X server has ended with the user's
// session, or the desktop has killed the window. The X library's own way is to exit there and then, which
// cuts short the saves under way. Here the loss is taken as an end signal is, so the game ends as a quit
// does, through the same exit and its wait for the saves, and the program then ends without a word more to
// the display: nothing that lived on it is taken down through a connection that is gone.
class DisplayLoss {
public:
    // Once the window is open, for the display that it was opened on. One at a time.
    explicit DisplayLoss(SDL_Window* window);
    DisplayLoss(const DisplayLoss&) = delete;
    DisplayLoss& operator=(const DisplayLoss&) = delete;
    ~DisplayLoss();

    [[nodiscard]] static bool happened();
};

}  // namespace kettle::desktop
