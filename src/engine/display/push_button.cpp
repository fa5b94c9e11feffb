/*
 * Makes a button out of a rounded rectangle and a text, and turns a touch into a press. The touch
 * handler takes the focus at first contact, darkens the face while the finger is inside and calls
 * onRelease only when the touch ends there.
 */
#include "engine/display/push_button.h"

#include "engine/display/shapes.h"
#include "engine/display/text.h"

namespace kettle {
namespace {

constexpr float kCornerRadius = 5;
constexpr Color kPressedShade{0.8F, 0.8F, 0.8F};

}  // namespace

PushButton::PushButton(Engine& engine, Params params)
    : Group(engine),
      fill_(params.fill),
      onRelease_(std::move(params.onRelease)),
      face_(add<Rect>({.size = params.size, .fill = fill_, .cornerRadius = kCornerRadius})),
      label_(add<Text>({.font = Font::SystemBold, .fontSize = params.fontSize, .fill = params.labelColor})) {
    setLabel(std::move(params.label));
    moveTo(params.at);
    onTouch(*this, [this](const Touch& event) { return touch(event); });
}

const std::string& PushButton::label() const {
    return label_.text();
}

void PushButton::setLabel(std::string label) {
    label_.setText(std::move(label));
    const float room = face_.width() - 2 * kCornerRadius;
    // A label 120 wide on a face 100 wide has 90 of room and is scaled to 0.75; one that fits goes
    // back to 1.
    label_.setScale(label_.width() > room ? room / label_.width() : 1);
}

bool PushButton::touch(const Touch& touch) {
    if (touch.began()) takeFocus();
    if (!hasFocus()) return true;

    const bool inside = face_.contentBounds().contains(touch.position);
    face_.fill = inside && !touch.over() ? fill_ * kPressedShade : fill_;
    if (touch.over()) releaseFocus();
    // Comes last, when the plain colour and the focus are already given back.
    if (touch.ended() && inside && onRelease_) onRelease_();
    return true;
}

}  // namespace kettle
