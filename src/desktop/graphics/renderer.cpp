/*
 * Turns a DrawList into OpenGL calls, with one vertex upload for the whole list and one draw call
 * for each batch. The constructor makes the context current, binds the vertex buffer and describes
 * its layout once; draw does neither again itself, so it relies on that context and that binding
 * still standing. For each batch, use picks one of four shader programs, building it the first
 * time, and sets the view, the textures and the blending before the triangles are drawn. The
 * blending takes colours as premultiplied by their alpha.
 */
#include "desktop/graphics/renderer.h"

#include <cstddef>
#include <stdexcept>
#include <string>

#include <GLES2/gl2.h>

#include "desktop/graphics/gl_context.h"
#include "desktop/graphics/gl_texture.h"

namespace kettle::desktop {
namespace {

// With a view 800 wide and 600 high, centred on (400, 300), the factors are 2/800 and -2/600, so
// the point (0, 0) goes to (-1, 1), the top left corner.
constexpr const char* kVertexShader = R"(
uniform vec4 view;  // centre, and the factors that take the view to -1..1
attribute vec2 position, uv, maskUv;
attribute vec4 color;
varying vec2 atTexture, atMask;
varying vec4 tint;
void main() {
    gl_Position = vec4((position - view.xy) * view.zw, 0.0, 1.0);
    atTexture = uv;
    atMask = maskUv;
    tint = color;
})";

// A fragment shader in OpenGL ES 2 has no default precision for floats, so it must declare one.
// The mask scales alpha along with the colours, which keeps them premultiplied.
constexpr const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D picture, mask;
varying vec2 atTexture, atMask;
varying vec4 tint;
void main() {
    vec4 result = tint;
#ifdef TEXTURE
    result *= texture2D(picture, atTexture);
#endif
#ifdef MASK
    result *= texture2D(mask, atMask).r;
#endif
    gl_FragColor = result;
})";

struct Attribute {
    const char* name;
    GLint size;
    GLenum type;
    std::size_t offset;
};

// An attribute's place in this array is its location, both in buildProgram and in the Renderer's
// constructor, so one vertex layout serves all four programs.
constexpr std::array kAttributes{Attribute{"position", 2, GL_FLOAT, offsetof(Vertex, position)},
                                 Attribute{"uv", 2, GL_FLOAT, offsetof(Vertex, uv)},
                                 Attribute{"maskUv", 2, GL_FLOAT, offsetof(Vertex, maskUv)},
                                 Attribute{"color", 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color)}};

void attachShader(GLuint program, GLenum type, const std::string& source) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // Only marks the shader, which lives on while it is attached. A failed compilation is not
    // looked at here: it makes the link fail, which buildProgram checks.
    glDeleteShader(shader);
}

GLuint buildProgram(bool textured, bool masked) {
    const std::string defines =
        std::string(textured ? "#define TEXTURE\n" : "") + (masked ? "#define MASK\n" : "");
    const GLuint program = glCreateProgram();
    attachShader(program, GL_VERTEX_SHADER, kVertexShader);
    attachShader(program, GL_FRAGMENT_SHADER, defines + kFragmentShader);
    // Locations count from the next link on, so they are bound before it.
    for (GLuint i = 0; i < kAttributes.size(); ++i) glBindAttribLocation(program, i, kAttributes.at(i).name);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_FALSE) throw std::runtime_error("the graphics driver refuses the game's shaders");
    glUseProgram(program);
    // Sets the program in use, hence the call before it. The picture's sampler keeps its initial
    // unit, 0. In a program without a mask the location is -1, which is ignored.
    glUniform1i(glGetUniformLocation(program, "mask"), 1);
    return program;
}

// For premultiplied colours.
void setBlendMode(BlendMode mode) {
    switch (mode) {
        case BlendMode::Normal: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::Add: glBlendFunc(GL_ONE, GL_ONE); break;
        // Source × under + under × (1 - alpha): where the source is wholly transparent its
        // channels are 0, and what lies under it stays.
        case BlendMode::Multiply: glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::Screen: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR); break;
    }
}

}  // namespace

Renderer::Renderer(std::shared_ptr<GlContext> context) : context_(std::move(context)) {
    context_->makeCurrent();
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    for (GLuint i = 0; i < kAttributes.size(); ++i) {
        const Attribute& attribute = kAttributes.at(i);
        glEnableVertexAttribArray(i);
        // Records the buffer bound at this moment. Bytes are normalised, so 255 reaches the shader
        // as 1.0.
        glVertexAttribPointer(
            i, attribute.size, attribute.type, attribute.type == GL_FLOAT ? GL_FALSE : GL_TRUE,
            sizeof(Vertex),
            reinterpret_cast<const void*>(attribute.offset));  // NOLINT(performance-no-int-to-ptr)
    }
    glDisable(GL_DITHER);
}

void Renderer::clear(Color color) {
    glClearColor(color.r, color.g, color.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Renderer::draw(const DrawList& list) {
    if (list.background) clear(*list.background);
    vertices_.clear();
    for (const DrawList::Batch& batch : list.batches)
        vertices_.insert(vertices_.end(), batch.vertices.begin(), batch.vertices.end());
    // Gives the same buffer new contents, so the layout set in the constructor still holds.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    // The batches lie in the buffer in the order of the list: after one of 6 vertices, the next
    // starts at 6.
    GLint first = 0;
    for (const DrawList::Batch& batch : list.batches) {
        use(batch.material, list.view);
        const auto count = static_cast<GLsizei>(batch.vertices.size());
        glDrawArrays(GL_TRIANGLES, first, count);
        first += count;
    }
}

void Renderer::use(const Material& material, const Box& view) {
    // A texture counts 1 and a mask 2, so index 0 is the tint alone and 3 has both.
    Program& program = programs_.at((material.texture ? 1 : 0) + (material.mask ? 2 : 0));
    if (program.name == 0) {
        program.name = buildProgram(material.texture != nullptr, material.mask != nullptr);
        program.viewUniform = glGetUniformLocation(program.name, "view");
    }
    glUseProgram(program.name);
    glUniform4f(program.viewUniform, view.centre().x, view.centre().y, 2 / view.width(), -2 / view.height());

    const auto bind = [this](GLenum unit, const Texture* texture) {
        // The unit keeps what it had, which the chosen program does not sample.
        if (texture == nullptr) return;
        glActiveTexture(unit);
        static_cast<const GlTexture*>(texture)->bind(context_);
    };
    bind(GL_TEXTURE1, material.mask.get());
    bind(GL_TEXTURE0, material.texture.get());
    (material.opaque ? glDisable : glEnable)(GL_BLEND);
    setBlendMode(material.blendMode);
}

}  // namespace kettle::desktop
