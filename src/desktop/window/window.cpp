/*
 * Fits a device's screen, its shape kept, into a desktop window and passes what happens there on
 * to the engine. The constructor sizes and shows the window; after that `pollEvents` empties SDL's
 * queue, turning mouse and keys into input and minimising and restoring into suspend and resume.
 * `present` draws a list and swaps the buffers. Touches and drawing both place the screen with
 * `screenIn`, so a click lands on what is seen under it.
 */
#include "desktop/window/window.h"

#include <algorithm>

#include <SDL_image.h>

#include "desktop/folders.h"
#include "desktop/graphics/gl_context.h"
#include "desktop/graphics/gl_graphics.h"
#include "engine/display/display.h"
#include "engine/engine.h"
#include "engine/input/input.h"

namespace kettle::desktop {
namespace {

// Leaves room for the title bar.
constexpr float kShareOfMonitor = 0.9F;

// Rounds to the nearest, so 405.6 becomes 406, where a plain cast would give 405.
int whole(float value) {
    return static_cast<int>(std::lround(value));
}

Vec2 toVec2(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(y)};
}

// Escape and the back key share one name, which depends on the device. Other keys take SDL's name
// in lower case: `Left Shift` becomes `left shift`.
std::string nameOf(SDL_Keycode code, const Device& device) {
    if (code == SDLK_ESCAPE || code == SDLK_AC_BACK) return device.isSimulator() ? "q" : "back";
    if (code == SDLK_BACKSPACE) return "deleteBack";
    std::string name = SDL_GetKeyName(code);
    SDL_strlwr(name.data());
    return name;
}

}  // namespace

Window::Window(const char* title, const Device& device)
    : context_(GlContext::onDisplay(title)), devicePixels_(toVec2(device.pixelWidth, device.pixelHeight)) {
    if (const Surface icon{IMG_Load((resourceFolder() + "/icon-hd.png").c_str())}) {
        SDL_SetWindowIcon(context_->window(), icon.get());
    }
    // The click that brings the window to the front is a touch too, and no key is text.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_StopTextInput();
    fitToMonitor();
    SDL_ShowWindow(context_->window());
    // The swap in `present` then waits for the monitor's refresh, where the driver allows it.
    SDL_GL_SetSwapInterval(1);
}

// Shrinks but never enlarges. A device of 640 x 1136 on a usable area of 1280 x 800 fits at 0.704,
// which the share cuts to 0.634, for a window of 406 x 720. When the bounds cannot be had, the
// scale stays 1.
void Window::fitToMonitor() const {
    SDL_Window* window = context_->window();
    float scale = 1;
    if (SDL_Rect monitor; SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &monitor) == 0) {
        scale = std::min(scale, screenIn(monitor.w, monitor.h).width() * kShareOfMonitor / devicePixels_.x);
    }
    SDL_SetWindowSize(window, whole(devicePixels_.x * scale), whole(devicePixels_.y * scale));
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

// The smaller of the two ratios wins, and the rest becomes equal bars on both sides: 640 x 960 in
// an area of 1000 x 960 spans x from 180 to 820. Sizes below 1 count as 1, so the scale is never
// zero and `touch` does not divide by an empty screen.
Box Window::screenIn(int width, int height) const {
    const Vec2 area = toVec2(std::max(width, 1), std::max(height, 1));
    return Box::around(area / 2,
                       devicePixels_ * std::min(area.x / devicePixels_.x, area.y / devicePixels_.y));
}

void Window::pollEvents(Engine& engine) {
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
        switch (event.type) {
            case SDL_QUIT: closed_ = true; break;
            case SDL_WINDOWEVENT: handle(engine, event.window); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT) break;
                touch(engine, event.button.state == SDL_PRESSED ? Touch::Phase::Began : Touch::Phase::Ended,
                      event.button.x, event.button.y);
                break;
            case SDL_MOUSEMOTION:
                if ((event.motion.state & SDL_BUTTON_LMASK) == 0) break;
                touch(engine, Touch::Phase::Moved, event.motion.x, event.motion.y);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // A held key counts as one press, so the repeats that the system makes up are
                // dropped.
                if (event.key.repeat != 0) break;
                engine.input().key({event.key.state == SDL_PRESSED ? Key::Phase::Down : Key::Phase::Up,
                                    nameOf(event.key.keysym.sym, engine.device())});
                break;
            default: break;
        }
    }
}

void Window::touch(Engine& engine, Touch::Phase phase, int x, int y) const {
    int width = 0;
    int height = 0;
    // Mouse positions come in window units, not in the pixels that `present` asks for; the two can
    // differ on a dense display.
    SDL_GetWindowSize(context_->window(), &width, &height);
    const Box screen = screenIn(width, height);
    const Vec2 point = toVec2(x, y);
    // Only a beginning is refused on the bars. Moves and ends pass with fractions below 0 or above
    // 1, so a drag that leaves the screen still gets its end.
    if (phase == Touch::Phase::Began && !screen.contains(point)) return;
    const Vec2 fraction{(point.x - screen.xMin) / screen.width(), (point.y - screen.yMin) / screen.height()};
    engine.input().touch(phase, engine.display().view().pointAt(fraction));
}

// One restoring can bring several of these events, so the engine's state is checked and each
// change is sent once.
void Window::handle(Engine& engine, const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!engine.suspended()) engine.send(SystemEvent::Suspend);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            if (engine.suspended()) engine.send(SystemEvent::Resume);
            [[fallthrough]];
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: damaged_ = true; break;
        default: break;
    }
}

void Window::present(GlGraphics& graphics, const DrawList& list) const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(context_->window(), &width, &height);
    const Box screen = screenIn(width, height);
    graphics.drawInWindow(list, whole(screen.xMin), whole(screen.yMin), whole(screen.width()),
                          whole(screen.height()));
    SDL_GL_SwapWindow(context_->window());
}

}  // namespace kettle::desktop
