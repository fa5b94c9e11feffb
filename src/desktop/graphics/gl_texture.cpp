/*
 * Uploads a bitmap at its first bind(), then drops the pixels from memory and answers the same
 * name from then on, whichever context is passed.
 */
#include "desktop/graphics/gl_texture.h"

#include <GLES2/gl2.h>

#include "desktop/graphics/gl_context.h"

namespace kettle::desktop {

GlTexture::~GlTexture() {
    // The weak pointer keeps no context alive; once that is gone, there is nothing to delete
    // through it.
    if (const auto context = context_.lock()) {
        context->makeCurrent();
        glDeleteTextures(1, &name_);
    }
}

unsigned GlTexture::bind(const std::shared_ptr<GlContext>& context) const {
    if (name_ != 0) {
        glBindTexture(GL_TEXTURE_2D, name_);
        return name_;
    }
    context_ = context;
    glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // An empty bitmap gets storage of its size with undefined contents, enough for a framebuffer
    // to draw into.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, bitmap_.width, bitmap_.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 bitmap_.pixels.empty() ? nullptr : bitmap_.pixels.data());
    bitmap_ = {};
    return name_;
}

}  // namespace kettle::desktop
