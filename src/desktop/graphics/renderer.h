#pragma once

#include <array>
#include <memory>

#include "engine/display/draw_list.h"

namespace kettle::desktop {

class GlContext;

// Draws lists with OpenGL ES 2, into whatever framebuffer and viewport are set. What it makes goes with the
// context.
class Renderer {
public:
    explicit Renderer(std::shared_ptr<GlContext> context);

    void draw(const DrawList& list);
    // All of the framebuffer, also outside the viewport.
    static void clear(Color color);

private:
    struct Program {
        unsigned name = 0;
        int viewUniform = -1;
    };

    void use(const Material& material, const Box& view);

    std::shared_ptr<GlContext> context_;
    unsigned vertexBuffer_ = 0;
    std::vector<Vertex> vertices_;
    // One for each way of having or lacking a texture and a mask, built at its first use.
    std::array<Program, 4> programs_;
};

}  // namespace kettle::desktop
