/*
 * Finds the picture for a quad and paints it whole, cut to a frame or repeated as tiles. The
 * constructor takes the picture it was given, one from the documents that is already unpacked, or
 * one loaded at once from the file. Failing that, a picture from the documents is asked for
 * through `unpack`, whose callback fills in `picture_` later. Until `picture_` is set, `paintFace`
 * draws nothing.
 */
#include "engine/display/image.h"

#include <cmath>
#include <utility>

#include "engine/display/display.h"
#include "engine/display/textures.h"
#include "engine/engine.h"

namespace kettle {

Image::Image(Engine& engine, Params params)
    : Quad(engine, {}),
      file_(std::move(params.file)),
      directory_(params.directory),
      exactPixelsPerUnit_(params.exactPixelsPerUnit),
      picture_(std::move(params.picture)),
      frame_(params.frame),
      tile_(params.tile) {
    Textures& textures = engine.display().textures();
    const bool fromDocuments = !picture_ && directory_ == Directory::Documents;
    // The file's name has been moved out of `params` by now, so `documentPicture` reads `file_`
    // instead.
    const DocumentPicture asked = fromDocuments ? documentPicture(params) : DocumentPicture{};
    if (fromDocuments) {
        picture_ = textures.unpacked(asked);
    } else if (!picture_) {
        picture_ = textures.load(file_, exactPixelsPerUnit_);
    }
    const Vec2 natural = picture_ ? picture_->size : Vec2{};
    size = params.size.value_or(frame_ ? frame_->size() : natural);
    moveTo(params.at);
    anchor = params.anchor;
    alpha = params.alpha;
    isVisible = params.isVisible;
    // A given size or a frame settles the size now; otherwise it stays zero until the picture
    // arrives.
    if (fromDocuments && !picture_) unpack(asked, params.size || frame_);
}

// Its parents' scale is left out: a list shrinks its cells to fit, and rarely swells them.
DocumentPicture Image::documentPicture(const Params& params) const {
    // A frame's size says nothing about the whole sheet's, so it leaves the longest side at 0. A
    // size of 100 by 60 at 2 pixels a unit asks for 200.
    const std::optional<Vec2> drawn = tile_ ? tile_ : frame_ ? std::nullopt : params.size;
    const float side = drawn ? std::max(std::abs(drawn->x), std::abs(drawn->y)) : 0;
    return {.file = file_,
            .exactPixelsPerUnit = exactPixelsPerUnit_,
            .longestSide = static_cast<int>(std::ceil(side * engine().display().pixelsPerUnit()))};
}

void Image::unpack(DocumentPicture picture, bool sizeGiven) {
    unpacking_ = engine().display().textures().unpack(
        *this, {std::move(picture)},
        [this, sizeGiven](const std::optional<std::vector<PictureRef>>& pictures) {
            // Cleared first, so that `unpacking()` is already false when the listeners run. They
            // run after a failure too, and can ask `loaded()` which it was.
            unpacking_ = {};
            if (pictures) {
                picture_ = pictures->front();
                if (picture_ && !sizeGiven) size = picture_->size;
            }
            for (const Callback& done : std::exchange(whenUnpacked_, {})) done();
        });
}

void Image::whenUnpacked(Callback done) {
    if (unpacking()) whenUnpacked_.push_back(std::move(done));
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
    // A box of 100 by 60 with tiles of 30 by 20 takes 4 columns and 3 rows; the last column runs
    // from 90 to 120 and the clip cuts it off at 100.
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
