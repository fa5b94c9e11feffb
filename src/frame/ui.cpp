/*
 * Draws a button that answers touches and a label set within bounds. A press takes the focus, and
 * later phases count only while the button has it. On a press and on a release inside, `onEvent`
 * takes precedence over the separate handlers; sliding off and cancelling go to `onRelease` in
 * either case.
 */
#include "frame/ui.h"

#include <array>

#include "engine/display/image.h"
#include "engine/display/text.h"

namespace kettle::ui {
namespace {

constexpr Vec2 kShadowShift{3, 2};
constexpr std::array<Vec2, 8> kOutlineShifts{
    {{1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}}};

// A missing callback consumes the touch.
bool call(const TouchHandler& handler, const Touch& touch) {
    return !handler || handler(touch);
}

}  // namespace

Button::Button(Engine& engine, Params params)
    : Group(engine),
      params_(std::move(params)),
      idle_(add<Image>({.file = params_.defaultSrc, .size = Vec2{params_.defaultX, params_.defaultY}})) {
    // `params` has been moved from by now, so the body reads `params_`.
    if (params_.overSrc) {
        over_ = &add<Image>(
            {.file = *params_.overSrc, .size = Vec2{params_.overX, params_.overY}, .isVisible = false});
    }
    if (params_.text) setText(*params_.text);
    moveTo({params_.x, params_.y});
    listener_ = onTouch(*this, [this](const Touch& event) { return touch(event); });
}

void Button::setText(const std::string& text) {
    caption_.remove();
    caption_ = add<Group>();
    caption_->y = params_.offset;
    const auto addLayer = [&](Vec2 shift, Color color) {
        caption_->add<Text>(
            {.text = text, .font = params_.font, .fontSize = params_.size, .at = shift, .fill = color});
    };
    // Later layers cover earlier ones, so the shadow comes first and the coloured text last. The
    // eight black copies are drawn when `outline` is absent.
    addLayer(kShadowShift, kBlack);
    if (!params_.outline.has_value()) {
        for (const Vec2 shift : kOutlineShifts) addLayer(shift, kBlack);
    }
    addLayer({}, params_.textColor);
}

bool Button::touch(const Touch& touch) {
    if (touch.began()) {
        showPressed(true);
        takeFocus();
        return params_.onEvent ? params_.onEvent({ButtonEvent::Phase::Press, params_.id})
                               : call(params_.onPress, touch);
    }
    if (!hasFocus()) return true;

    const bool inside = contentBounds().contains(touch.position);
    // Any phase but a move shows the idle face again, so an ended or cancelled touch cannot leave
    // the button pressed.
    showPressed(touch.moved() && inside);
    // Sliding off calls `onRelease` only if there is an over image. The focus is kept, so sliding
    // back in shows the press again.
    if (touch.moved()) return over_ == nullptr || inside || call(params_.onRelease, touch);
    releaseFocus();
    if (touch.cancelled()) return call(params_.onRelease, touch);
    return !inside || release(touch);
}

bool Button::release(const Touch& touch) {
    if (params_.onEvent) return params_.onEvent({ButtonEvent::Phase::Release, params_.id});
    // Without `multiClick` the button works once: it stops listening before the handler runs. With
    // `onEvent` set this step is not reached, and the button keeps listening.
    if (params_.onRelease && !params_.multiClick) listener_.cancel();
    return call(params_.onRelease, touch);
}

void Button::showPressed(bool pressed) {
    if (over_ == nullptr) return;
    over_->isVisible = pressed;
    idle_.isVisible = !pressed;
}

Label::Label(Engine& engine, const Params& params) : Group(engine) {
    // Without bounds there is no text, and the setters below then do nothing.
    if (!params.bounds) return;
    const auto& [left, top, width, height] = *params.bounds;
    // The text hangs from the point that matches its alignment: in bounds with left 10 and width
    // 100, right-aligned text ends at 110.
    const Vec2 corner = params.align == TextAlign::Left    ? anchor::kTopLeft
                        : params.align == TextAlign::Right ? anchor::kTopRight
                                                           : anchor::kTop;
    text_ = &add<Text>({.text = params.text,
                        .font = params.font,
                        .fontSize = params.size,
                        .at = Box::at({left, top}, {width, height}).pointAt(corner),
                        .anchor = corner,
                        .fill = params.textColor});
}

void Label::setText(const std::string& text) {
    if (text_ != nullptr) text_->setText(text);
}

void Label::setTextColor(float r, float g, float b, float a) {
    if (text_ != nullptr) text_->fill = Color::bytes(r, g, b, a);
}

}  // namespace kettle::ui
