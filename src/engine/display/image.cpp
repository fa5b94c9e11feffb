#include "engine/display/image.h"

#include "engine/display/display.h"
#include "engine/display/textures.h"
#include "engine/engine.h"

namespace kettle {

Image::Image(Engine& engine, Params params)
    : Quad(engine, {}),
      file_(std::move(params.file)),
      directory_(params.directory),
      exactPixelsPerUnit_(params.exactPixelsPerUnit),
      picture_(params.picture ? std::move(params.picture)
                              : engine.display().textures().load(file_, directory_, {}, exactPixelsPerUnit_)),
      frame_(params.frame),
      tile_(params.tile) {
    const Vec2 natural = picture_ ? picture_->size : Vec2{};
    size = params.size.value_or(frame_ ? frame_->size() : natural);
    moveTo(params.at);
    anchor = params.anchor;
    alpha = params.alpha;
    isVisible = params.isVisible;
}

void Image::setBlur(Vec2 blurSize) {
    if (picture_)
        picture_ = engine().display().textures().load(file_, directory_, blurSize, exactPixelsPerUnit_);
}

void Image::paintFace(Painter& painter, const Affine& toContent, Painter::Brush brush) const {
    if (!picture_) return;
    brush.picture = picture_.get();
    brush.color = brush.color * fill;
    const Box uv = frame_ ? picture_->uvOf(*frame_) : Box{0, 0, 1, 1};
    if (tile_) {
        paintTiles(painter, toContent, uv, brush);
    } else {
        painter.paintConvex(corners(toContent, uv), brush);
    }
}

void Image::paintTiles(Painter& painter, const Affine& toContent, const Box& uv,
                       const Painter::Brush& brush) const {
    const Box box = localBounds();
    const Painter::Clip clip(painter, toContent, box);
    const auto columns = static_cast<int>(std::ceil(box.width() / tile_->x));
    const auto rows = static_cast<int>(std::ceil(box.height() / tile_->y));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const Vec2 offset{tile_->x * static_cast<float>(column), tile_->y * static_cast<float>(row)};
            painter.paintBox(toContent, Box::at(box.pointAt(anchor::kTopLeft) + offset, *tile_), uv, brush);
        }
    }
}

}  // namespace kettle
