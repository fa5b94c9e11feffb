#pragma once

#include <array>
#include <string>

#include "engine/display/leaf.h"
#include "engine/display/painter.h"
#include "engine/display/picture.h"

namespace kettle {

// What pictures and rectangles share: a size, four corners that can be moved, and a mask.
class Quad : public Leaf {
public:
    Quad(Engine& engine, Vec2 itsSize) : Leaf(engine), size(itsSize) {}

    // Stretches it, whatever its scale. A negative side mirrors it about its anchor.
    Vec2 size;
    // Offsets of the top-left, top-right, bottom-right and bottom-left corner. They don't count for its
    // bounds.
    std::array<Vec2, 4> cornerOffsets{};

    // The mask has the natural size of its picture and lies around the quad's centre, moved by its offset. It
    // shows what lies under its white; whatever lies outside it is hidden and takes no touch.
    void setMask(const std::string& file);
    void removeMask() { mask_ = nullptr; }
    float maskX = 0;
    float maskY = 0;
    float maskScaleX = 1;
    float maskScaleY = 1;
    float maskRotation = 0;

    [[nodiscard]] Vec2 pivot() const override { return Box::around({}, size).pointAt(anchor); }

protected:
    [[nodiscard]] std::optional<Box> boundsUnder(const Affine& map) const override;
    void hit(Vec2 local, std::vector<Node*>& hits) override;
    void paint(Painter& painter, const Affine& toContent, Color tint) const final;

    // The brush has the blend mode, the mask and the colour that its ancestors and its alpha give it.
    virtual void paintFace(Painter& painter, const Affine& toContent, Painter::Brush brush) const = 0;
    // Its four corners on screen, showing that box of a texture.
    [[nodiscard]] std::array<Painter::Corner, 4> corners(const Affine& toContent, const Box& uv = {}) const;

private:
    [[nodiscard]] Affine maskUvToLocal() const;

    PictureRef mask_;
};

}  // namespace kettle
