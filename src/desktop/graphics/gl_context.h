#pragma once

#include <memory>

#include "desktop/graphics/sdl.h"

namespace kettle::desktop {

// An OpenGL ES 2 context and the window that it belongs to.
class GlContext {
public:
    // Both throw std::runtime_error, with one line for the user.
    // A hidden window on a real display; show it when there is something in it.
    static std::shared_ptr<GlContext> onDisplay(const char* title);
    // Needs no display.
    static std::shared_ptr<GlContext> offScreen();

    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    [[nodiscard]] SDL_Window* window() const { return window_.get(); }
    void makeCurrent() const;

private:
    static std::shared_ptr<GlContext> opened(const char* title);
    GlContext();
    void open(const char* title);

    SdlPtr<SDL_Window, SDL_DestroyWindow> window_;
    SdlPtr<void, SDL_GL_DeleteContext> context_;
};

}  // namespace kettle::desktop
