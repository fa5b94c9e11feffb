/*
 * Draws a plate whose soup surface is made of two halves, so that things can be drawn between
 * them. `pour` adds the halves and must precede `reduceContent`, which lowers both through their
 * handles. The level left also sets the place and reach of the ripples.
 */
#include "world/kitchen/plate.h"

#include "engine/display/container.h"
#include "engine/display/image.h"
#include "world/kitchen/parts.h"

namespace kettle {
namespace {

constexpr int kRippleLimit = 5;
constexpr float kFullSurface = -12;
constexpr float kDepth = 18;

}  // namespace

Plate::Plate(Engine& engine, Params params)
    : Group(engine),
      volume_(params.volume),
      level_(params.volume),
      farRipples_(kRippleLimit),
      nearRipples_(kRippleLimit) {
    addPicture(*this, "dish", {175, 82});
}

void Plate::pour(int case_) {
    const auto addHalf = [this, case_](Vec2 edge, float maskY) -> Image& {
        return addLiquid(*this, {.fill = "soup/dish_fill",
                                 .case_ = case_,
                                 .size = {130, 64},
                                 .at = {0, kFullSurface},
                                 .anchor = edge,
                                 .mask = "dish_mask",
                                 .maskOffset = {0, maskY}});
    };
    // The dish is drawn first, then the far half, then the near one, which puts `kInSoup`, 3,
    // between the halves.
    farHalf_ = addHalf(anchor::kBottom, 34);
    nearHalf_ = addHalf(anchor::kTop, -35);
}

// The near half's mask stays at the rim and the far half's sinks twice as fast, so the surface shrinks too.
void Plate::reduceContent() {
    if (level_ == 0) return;
    --level_;
    // With a volume of 6 each spoonful lowers the soup by 3, so six use up the depth of 18.
    const float step = kDepth / static_cast<float>(volume_);
    const auto sink = [this, step](Image& half, float maskShift) {
        tween(half, {.y = step, .maskY = maskShift, .time = 300ms, .easing = easing::inBack, .delta = true});
    };
    sink(*farHalf_, step + 0.2F);
    sink(*nearHalf_, -step);
}

void Plate::makeWaterCircles() {
    const float fullness = static_cast<float>(level_) / static_cast<float>(volume_);
    // A full plate gives -10, a half-full one -1.
    const Vec2 centre{0, fullness * (fullness > 0.5F ? -10.0F : -2.0F)};
    farRipples_.start({.parent = *this, .place = kInSoup, .at = centre, .reach = fullness});
    // A refused burst would never call `then`, and the window made for it would stay, so this is
    // checked before creating one.
    if (!nearRipples_.ready()) return;

    // The near halves of the rings pass in front of the spoon.
    auto& window = add<Container>(Vec2{0.8F * width(), 0.3F * height()});
    window.anchor = anchor::kTop;
    window.moveTo(centre);
    // The rings are centred on the window's top edge, so only their near halves fall inside it.
    nearRipples_.start(
        {.parent = window, .at = {0, -window.height() / 2}, .reach = fullness, .then = [&window] {
             window.remove();
         }});
}

}  // namespace kettle
