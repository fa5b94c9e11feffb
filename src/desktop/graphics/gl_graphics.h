#pragma once

#include <memory>
#include <string>

#include "engine/display/graphics.h"

namespace kettle::desktop {

class GlContext;
class Renderer;
class Typesetter;

// The desktop's pictures, fonts and renderer.
class GlGraphics : public Graphics {
public:
    // Without a context, it makes one off screen when it first has to draw.
    explicit GlGraphics(const std::string& resourceFolder, std::shared_ptr<GlContext> context = nullptr);
    ~GlGraphics() override;

    std::optional<Bitmap> decode(const std::string& path, const std::stop_token& stop) override;
    std::optional<Bitmap> decodeContent(std::string_view content, const std::stop_token& stop,
                                        int longestSide) override;
    std::optional<PictureHeader> readHeader(std::string_view content, int longestSide) override;
    std::optional<Vec2> measure(const std::string& path) override;
    Bitmap typeset(const TextLayout& layout) override;
    std::unique_ptr<Texture> makeTexture(Bitmap bitmap) override;
    [[nodiscard]] int maxTextureSize() const override;
    Bitmap capture(const DrawList& list, int width, int height) override;
    std::optional<std::string> encodeJpeg(const Bitmap& bitmap) override;

    // Into that part of the context's window, in pixels from its bottom-left corner.
    void drawInWindow(const DrawList& list, int x, int y, int width, int height);
    // Returns when the drawing is done.
    void drawOffScreen(const DrawList& list, int width, int height);

private:
    struct Canvas;

    Renderer& renderer();

    std::shared_ptr<GlContext> context_;
    std::unique_ptr<Typesetter> typesetter_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Canvas> canvas_;
};

}  // namespace kettle::desktop
