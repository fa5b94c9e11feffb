/*
 * Draws one of the six cases of the given food and shows its icon in a speech bubble. The wish is
 * settled before the icon is made, because the icon's path comes from it.
 */
#include "world/desire.h"

#include "engine/core/random.h"
#include "engine/display/image.h"
#include "world/images.h"

namespace kettle {
namespace {

constexpr Vec2 kTailToCentre{32.5F, -33};
constexpr Vec2 kIconLift{0, -5};

}  // namespace

Desire::Desire(Engine& engine, Params params)
    : Group(engine),
      wish_{params.food, random().integer(1, kCases)},
      bubble_(add<Image>({.file = imagePath("desires/bubble_speech.png"), .size = Vec2{71.5F, 72.6F}})),
      icon_(add<Image>({.file = iconOf(wish_), .size = Vec2{50, 50}})) {
    onTouch(*this, [handler = std::move(params.touch)](const Touch& touch) {
        if (handler) handler(touch);
        return true;
    });
}

void Desire::setBubbleSpeech(Side side) {
    bubble_.xScale = side == Side::Left ? -1 : 1;
    const Vec2 centre{kTailToCentre.x * bubble_.xScale, kTailToCentre.y};
    bubble_.moveTo(centre);
    icon_.moveTo(centre + kIconLift);
    // Undoes the children's shift: for Left they go to (-32.5, -33) and the group by (32.5, 33).
    moveBy(-centre);
}

}  // namespace kettle
