/*
 * Builds both faces once and shows one of them at a time. The visibility of the "on" face is the
 * state itself, so no separate flag can disagree with it. A touch goes through `setState` with the
 * opposite state, which swaps the faces before the callback runs.
 */
#include "frame/toggle.h"

#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"

namespace kettle {
namespace {

// A line of text is higher than its letters, and a short word needs more room for a finger.
constexpr Vec2 kHitAreaShare{1.25F, 0.6F};
constexpr float kHitAreaDrop = 0.2F;

// Holds references into the parameters, so it must not outlive the call that it is made for.
struct Face {
    const std::string& file;
    std::optional<float> width;
    std::optional<float> height;
    const std::optional<std::string>& text;
    Color color;
};

Node& addFace(Group& toggle, const Toggle::Params& params, const Face& face) {
    Image::Params image{.file = face.file, .anchor = params.referencePoint};
    if (face.width && face.height) {
        image.size = Vec2{*face.width, *face.height};
    } else if (face.text) {
        return toggle.add<Text>({.text = *face.text,
                                 .font = params.font,
                                 .fontSize = params.textSize,
                                 .anchor = params.referencePoint,
                                 .fill = face.color});
    }
    return toggle.add<Image>(std::move(image));
}

}  // namespace

Toggle::Toggle(Engine& engine, Params params)
    : Group(engine),
      on_(addFace(*this, params,
                  {params.on, params.onWidth, params.onHeight, params.onText, params.textColorOn})),
      off_(addFace(*this, params,
                   {params.off, params.offWidth, params.offHeight, params.offText,
                    params.textColorOff.value_or(params.textColorOn)})),
      callback_(std::move(params.callback)) {
    // The first state is set without notifying, so construction does not run the callback.
    setState(params.state);
    // The "on" face decides for both: if it is text, the touch goes to the hit area, else to the
    // toggle itself.
    const bool lettered = dynamic_cast<Text*>(&on_) != nullptr;
    onTouch(lettered ? addHitArea(params.referencePoint) : *this, [this](const Touch& touch) {
        if (touch.began()) setState(!state(), true);
        return true;
    });
}

void Toggle::setState(bool state, bool notify) {
    on_.isVisible = state;
    off_.isVisible = !state;
    if (notify && callback_) callback_(*this);
}

// One clear rectangle for each face makes the area fit the larger. Faces 40 and 60 wide give 50
// and 75; a height of 20 gives 12, and the area then moves down by 2.4.
Node& Toggle::addHitArea(Vec2 referencePoint) {
    auto& area = add<Group>();
    for (const Node* face : {&on_, &off_}) {
        area.add<Rect>({.size = {face->width() * kHitAreaShare.x, face->height() * kHitAreaShare.y},
                        .anchor = referencePoint,
                        .fill = kClear});
    }
    area.y = area.height() * kHitAreaDrop;
    return area;
}

}  // namespace kettle
