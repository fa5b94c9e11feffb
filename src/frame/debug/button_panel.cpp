/*
 * Stacks push buttons down a group with one cursor, `next_`, which holds the place of the next
 * button. `button` uses it and then moves it on by a row, while `skipRows` just moves it, so gaps
 * affect later buttons alone. `toggle` builds on `button`. `fitOnScreen` measures the buttons that
 * exist when it is called, so it belongs after the last one.
 */
#include "frame/debug/button_panel.h"

#include <algorithm>
#include <array>

#include "engine/display/display.h"
#include "engine/display/push_button.h"
#include "engine/engine.h"

namespace kettle {
namespace {

constexpr Vec2 kWideSize{250, 30};
constexpr float kRowStep = 25;
constexpr float kFontSize = 12;
// Neighbours overlap, so only their shades tell them apart.
constexpr std::array kShades{Color::bytes(235, 238, 242), Color::bytes(208, 215, 225)};

}  // namespace

ButtonPanel::ButtonPanel(Engine& engine, const Params& params)
    : Group(engine), next_(params.firstButton), sectionGap_(params.sectionGap) {
    moveTo(params.at);
}

PushButton& ButtonPanel::loneButton(Group& parent, std::string label, Callback action) {
    return parent.add<PushButton>({.label = std::move(label),
                                   .size = kButtonSize,
                                   .fontSize = kFontSize,
                                   .onRelease = std::move(action)});
}

void ButtonPanel::skipRows(float rows) {
    next_.y += rows * kRowStep;
}

PushButton& ButtonPanel::button(std::string label, Callback action, Width width) {
    const Vec2 at = next_;
    next_.y += kRowStep;
    // The count is taken before the new button joins, so the first in an empty panel gets shade 0,
    // the next shade 1.
    return add<PushButton>({.label = std::move(label),
                            .size = width == Width::Wide ? kWideSize : kButtonSize,
                            .at = at,
                            .fontSize = kFontSize,
                            .fill = kShades.at(static_cast<std::size_t>(numChildren()) % kShades.size()),
                            .onRelease = std::move(action)});
}

PushButton& ButtonPanel::toggle(std::function<std::string()> label, Callback action, Width width) {
    // The callback needs the button before it exists, so both share a handle that is filled once
    // `button` returns.
    const auto self = std::make_shared<Handle<PushButton>>();
    // Asked for here because the lambda below moves `label` away.
    std::string first = label();
    *self = button(
        std::move(first),
        [self, label = std::move(label), action = std::move(action)] {
            action();
            // The action may have removed the button.
            if (*self) (*self)->setLabel(label());
        },
        width);
    return **self;
}

void fitOnScreen(Group& panel) {
    const Box screen = panel.engine().display().safeArea();
    const Box buttons = panel.localBounds();
    // Never enlarges: buttons 400 high on a screen of 320 get 0.8, buttons 200 high stay at 1.
    const float scale = std::min(1.0F, screen.height() / buttons.height());
    panel.setScale(scale);
    panel.moveTo(screen.pointAt(anchor::kTop) - buttons.pointAt(anchor::kTop) * scale);
}

}  // namespace kettle
