#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <utility>

#include <SDL.h>

#include "engine/input/events.h"
#include "engine/native/device.h"

namespace kettle {
class Engine;
struct DrawList;
}  // namespace kettle

namespace kettle::desktop {

class GlContext;
class GlGraphics;

// The window that a device's screen is fitted into. It turns the mouse, the keyboard and what happens to the
// window into what would happen to the device. A touch screen arrives as a mouse.
class Window {
public:
    Window(const char* title, const Device& device);

    [[nodiscard]] const std::shared_ptr<GlContext>& context() const { return context_; }
    [[nodiscard]] bool closed() const { return closed_; }
    // Whether it must be drawn again although the game has not changed.
    bool takeDamage() { return std::exchange(damaged_, false); }

    void pollEvents(Engine& engine);
    // Until one comes, or for `longest` at the most.
    static void waitForEvent(std::optional<std::chrono::milliseconds> longest) {
        if (longest) {
            SDL_WaitEventTimeout(nullptr, static_cast<int>(longest->count()));
        } else {
            SDL_WaitEvent(nullptr);
        }
    }
    void present(GlGraphics& graphics, const DrawList& list) const;

private:
    // Where the device's screen lies in an area of that size.
    [[nodiscard]] Box screenIn(int width, int height) const;
    void fitToMonitor() const;
    void touch(Engine& engine, Touch::Phase phase, int x, int y) const;
    void handle(Engine& engine, const SDL_WindowEvent& event);

    std::shared_ptr<GlContext> context_;
    Vec2 devicePixels_;
    bool closed_ = false;
    bool damaged_ = true;
};

}  // namespace kettle::desktop
