#pragma once

#include <memory>

#include "engine/display/graphics.h"

namespace kettle::desktop {

class GlContext;

// A bitmap that moves to the graphics card when it is first drawn.
class GlTexture : public Texture {
public:
    explicit GlTexture(Bitmap bitmap) : bitmap_(std::move(bitmap)) {}
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;
    ~GlTexture() override;

    // Binds it to the active texture unit of that context, which must be current, and answers its name there.
    unsigned bind(const std::shared_ptr<GlContext>& context) const;

private:
    mutable Bitmap bitmap_;
    mutable unsigned name_ = 0;
    mutable std::weak_ptr<GlContext> context_;
};

}  // namespace kettle::desktop
