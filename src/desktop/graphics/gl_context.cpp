/*
 * Opens a hidden window with an OpenGL ES 2 context, on a display or without one. The order is
 * fixed: the driver hint comes first, then the constructor starts SDL's video and loads the GL
 * library, and only then can the window and its context be made. A failure at any of these steps
 * throws with SDL's own message added.
 */
#include "desktop/graphics/gl_context.h"

#include <stdexcept>
#include <string>

#include "desktop/graphics/drawing_threads.h"

namespace kettle::desktop {
namespace {

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

}  // namespace

std::shared_ptr<GlContext> GlContext::onDisplay(const char* title) {
    // Left to itself, SDL falls back on a driver that shows nothing.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") != nullptr ? "x11,wayland" : "x11");
    return opened(title);
}

std::shared_ptr<GlContext> GlContext::offScreen() {
    // The override priority makes this win over a driver named in the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return opened("");
}

std::shared_ptr<GlContext> GlContext::opened(const char* title) {
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<GlContext> context(new GlContext);
    context->open(title);
    return context;
}

// Graphics drivers don't give all their memory back when they are unloaded, so SDL's video and the driver
// stay for the rest of the process.
GlContext::GlContext() {
    // Later contexts share the video system and the driver that the first one chose; a new hint no
    // longer changes them.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("there is no display to open the window on");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    // Must come before the library is loaded, since the renderer reads the limit from the
    // environment.
    limitSoftwareDrawingThreads();
    if (SDL_GL_LoadLibrary(nullptr) != 0) fail("OpenGL ES 2 is not available");
}

void GlContext::open(const char* title) {
    constexpr int kFirstSide = 64;
    window_.reset(SDL_CreateWindow(
        title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kFirstSide, kFirstSide,
        SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) fail("cannot open a window");
    context_.reset(SDL_GL_CreateContext(window_.get()));
    if (!context_) fail("OpenGL ES 2 is not available");
}

void GlContext::makeCurrent() const {
    // Skips the switch when this context is already current on the calling thread.
    if (SDL_GL_GetCurrentContext() != context_.get()) SDL_GL_MakeCurrent(window_.get(), context_.get());
}

}  // namespace kettle::desktop
