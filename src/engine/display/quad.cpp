/*
 * Lays a mask over a quad and carries both into content space for painting. The mask lives in the
 * unit square of its texture coordinates; maskUvToLocal leads from there to the quad, and its
 * inverse serves both touches and the brush. Derived classes paint the face while the clip set up
 * here is alive.
 */
#include "engine/display/quad.h"

#include "engine/display/display.h"
#include "engine/display/textures.h"
#include "engine/engine.h"

namespace kettle {
namespace {

constexpr Box kWholeMask{0, 0, 1, 1};

}  // namespace

void Quad::setMask(const std::string& file) {
    mask_ = engine().display().textures().load(file);
}

std::optional<Box> Quad::boundsUnder(const Affine& map) const {
    return map(Box::around({}, size));
}

void Quad::hit(Vec2 local, std::vector<Node*>& hits) {
    if (!mask_ || kWholeMask.contains(maskUvToLocal().inverse()(local))) Leaf::hit(local, hits);
}

void Quad::paint(Painter& painter, const Affine& toContent, Color tint) const {
    Painter::Brush brush{.mask = mask_.get(), .color = tint, .blendMode = blendMode};
    std::optional<Painter::Clip> clip;
    if (mask_) {
        const Affine maskToContent = toContent * maskUvToLocal();
        // A mask scaled to nothing has no inverse, and nothing would show through it.
        if (!maskToContent.invertible()) return;
        clip.emplace(painter, maskToContent, kWholeMask);

        brush.toMaskUv = maskToContent.inverse();
    }
    paintFace(painter, toContent, brush);
}

std::array<Painter::Corner, 4> Quad::corners(const Affine& toContent, const Box& uv) const {
    const Box box = Box::around({}, size);
    std::array<Painter::Corner, 4> result;
    for (std::size_t i = 0; i < result.size(); ++i) {
        // The offsets are added after the mapping, so they are in content units and ignore the
        // quad's own rotation and scale.
        result[i] = {toContent(box.pointAt(anchor::kCorners[i]) + cornerOffsets[i]),
                     uv.pointAt(anchor::kCorners[i])};
    }
    return result;
}

Affine Quad::maskUvToLocal() const {
    // The right-hand map applies first, so the mask scales and turns about its centre. With a
    // picture 40 wide and maskScaleX 2, u = 1 becomes 0.5 and then 40.
    return Affine::of({maskX, maskY}, maskRotation,
                      {mask_->size.x * maskScaleX, mask_->size.y * maskScaleY}) *
           Affine::of(-kWholeMask.centre());
}

}  // namespace kettle
