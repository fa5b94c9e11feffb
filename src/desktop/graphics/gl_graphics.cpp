/*
 * Draws lists through OpenGL ES, into a window or an off-screen canvas, and hands decoding,
 * measuring, encoding and typesetting on to other code. Both ways of drawing start with
 * renderer(), which makes the context if there is none, makes it current and only then builds the
 * renderer, so it must come before any other OpenGL call. A capture draws into the canvas and
 * reads the pixels back while that is still bound. The canvas is kept from one drawing to the next
 * until the size changes.
 */
#include "desktop/graphics/gl_graphics.h"

#include <algorithm>

#include <GLES2/gl2.h>
#include <malloc.h>

#include "desktop/graphics/gl_context.h"
#include "desktop/graphics/gl_texture.h"
#include "desktop/graphics/picture_files.h"
#include "desktop/graphics/renderer.h"
#include "desktop/graphics/typesetter.h"

namespace kettle::desktop {

// A framebuffer off screen. Its context must be current when it is made and destroyed.
struct GlGraphics::Canvas {
    // The bitmap has a size but no pixels, so bind() sets storage aside without uploading
    // anything. `width` and `height` must stay declared before `pixels`, which is built from them.
    Canvas(const std::shared_ptr<GlContext>& context, int itsWidth, int itsHeight)
        : width(itsWidth), height(itsHeight), pixels(Bitmap{width, height, {}}) {
        glGenFramebuffers(1, &name);
        glBindFramebuffer(GL_FRAMEBUFFER, name);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pixels.bind(context), 0);
        // Left bound, the texture could be sampled by a draw that writes into it, whose result
        // OpenGL leaves undefined.
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas() { glDeleteFramebuffers(1, &name); }

    int width;
    int height;
    GlTexture pixels;
    GLuint name = 0;
};

GlGraphics::GlGraphics(const std::string& resourceFolder, std::shared_ptr<GlContext> context)
    : context_(std::move(context)), typesetter_(std::make_unique<Typesetter>(resourceFolder + "/fonts")) {
    // Left alone, the allocator keeps blocks the size of a picture after they are freed, yet hands back the
    // few
    // megabytes that a software renderer needs anew for every frame.
    constexpr int kReturnedAtOnce = 256 * 1024;
    constexpr int kKeptForTheNextFrame = 4 * 1024 * 1024;
    // Both settings hold for the whole process, and making them stops glibc from adjusting these
    // thresholds by itself.
    mallopt(M_MMAP_THRESHOLD, kReturnedAtOnce);
    mallopt(M_TRIM_THRESHOLD, kKeptForTheNextFrame);
}

GlGraphics::~GlGraphics() {
    // The members are destroyed after this body, the canvas first and `context_` last; the canvas
    // deletes its framebuffer then, which needs the context current.
    if (context_) context_->makeCurrent();
}

std::optional<Bitmap> GlGraphics::decode(const std::string& path, const std::stop_token& stop) {
    return decodePicture(path, stop);
}

std::optional<Bitmap> GlGraphics::decodeContent(std::string_view content, const std::stop_token& stop,
                                                int longestSide) {
    return decodePictureIn(content, stop, longestSide);
}

std::optional<PictureHeader> GlGraphics::readHeader(std::string_view content, int longestSide) {
    return readPictureHeader(content, longestSide);
}

std::optional<Vec2> GlGraphics::measure(const std::string& path) {
    return measurePicture(path);
}

Bitmap GlGraphics::typeset(const TextLayout& layout) {
    return typesetter_->typeset(layout);
}

std::unique_ptr<Texture> GlGraphics::makeTexture(Bitmap bitmap) {
    return std::make_unique<GlTexture>(std::move(bitmap));
}

int GlGraphics::maxTextureSize() const {
    return kMaxTextureSize;
}

Bitmap GlGraphics::capture(const DrawList& list, int width, int height) {
    drawOffScreen(list, width, height);
    Bitmap bitmap = blankBitmap(width, height);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
    // OpenGL counts its rows from the bottom.
    const auto row = [&](int y) { return bitmap.pixels.begin() + std::ptrdiff_t{4} * width * y; };
    // With a height of 5, rows 0 and 4 change places, then 1 and 3; row 2 stays.
    for (int y = 0; y < height / 2; ++y) std::swap_ranges(row(y), row(y + 1), row(height - 1 - y));
    return bitmap;
}

std::optional<std::string> GlGraphics::encodeJpeg(const Bitmap& bitmap) {
    // Unqualified, the name would find this method instead of the free function.
    return desktop::encodeJpeg(bitmap);
}

void GlGraphics::drawInWindow(const DrawList& list, int x, int y, int width, int height) {
    Renderer& target = renderer();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(x, y, width, height);
    // A viewport moved off the corner leaves a margin that the list's drawing does not cover.
    if (!list.background && (x > 0 || y > 0)) Renderer::clear(kBlack);
    target.draw(list);
}

void GlGraphics::drawOffScreen(const DrawList& list, int width, int height) {
    Renderer& target = renderer();
    if (!canvas_ || canvas_->width != width || canvas_->height != height) {
        canvas_ = std::make_unique<Canvas>(context_, width, height);
    }
    // A kept canvas may have lost the binding to drawInWindow(), which binds framebuffer 0.
    glBindFramebuffer(GL_FRAMEBUFFER, canvas_->name);
    glViewport(0, 0, width, height);
    target.draw(list);
    glFinish();
}

Renderer& GlGraphics::renderer() {
    if (!context_) context_ = GlContext::offScreen();
    context_->makeCurrent();
    if (!renderer_) renderer_ = std::make_unique<Renderer>(context_);
    return *renderer_;
}

}  // namespace kettle::desktop
