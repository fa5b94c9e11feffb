/*
 * Turns text into a picture at the screen's own pixel density and paints it as one tinted box. A
 * changed text is laid out again at once, and painting reuses that picture.
 */
#include "engine/display/text.h"

#include "engine/display/display.h"
#include "engine/display/graphics.h"
#include "engine/display/painter.h"
#include "engine/display/textures.h"
#include "engine/engine.h"

namespace kettle {

void Lettering::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    refresh();
}

Text::Text(Engine& engine, Params params)
    : Lettering(engine),
      font_(params.font),
      fontSize_(params.fontSize),
      wrapWidth_(params.width),
      align_(params.align) {
    moveTo(params.at);
    anchor = params.anchor;
    fill = params.fill;
    // Set directly, since setText would take an empty text for unchanged and skip the layout.
    text_ = std::move(params.text);
    refresh();
}

Vec2 Text::layOut() {
    Display& display = engine().display();
    // Size 14 at 2 pixels a unit is typeset at 28 pixels; make divides by the scale again, so the
    // size is in units.
    const float scale = display.pixelsPerUnit();
    TextLayout layout{.text = text_, .font = font_, .pixelSize = fontSize_ * scale, .align = align_};
    if (wrapWidth_) layout.wrapPixels = static_cast<int>(std::lround(*wrapWidth_ * scale));
    picture_ = display.textures().make(display.graphics().typeset(layout), scale);
    return picture_->size;
}

void Text::paint(Painter& painter, const Affine& toContent, Color tint) const {
    if (text_.empty()) return;
    // Lettering that falls between two pixels would be smeared over both.
    const Box box = localBounds();
    const Vec2 corner = toContent(box.pointAt(anchor::kTopLeft));
    const Affine snapped = Affine::of(engine().display().nearestPixel(corner) - corner) * toContent;
    painter.paintBox(snapped, box, {0, 0, 1, 1},
                     {.picture = picture_.get(), .color = tint * fill, .blendMode = blendMode});
}

}  // namespace kettle
