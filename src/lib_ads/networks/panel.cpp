/*
 * Lays out a debug panel as one column of buttons, section by section from the top. The column is
 * added to the parent and returned, so the caller can place more in it.
 */
#include "lib_ads/networks/panel.h"

#include <algorithm>

#include "engine/display/push_button.h"

namespace kettle::ads {
namespace {

void addButton(ButtonPanel& column, const Panel::Button& button) {
    column.skipRows(button.rowsAbove);
    PushButton& added = button.relabel ? column.toggle(button.relabel, button.action, button.width)
                                       : column.button(button.label, button.action, button.width);
    // Needed for a toggle, which would otherwise start with the text from `relabel`.
    if (!button.label.empty()) added.setLabel(button.label);
    if (button.made) button.made(added);
}

}  // namespace

Group& Panel::addTo(Group& parent, Vec2 at) const {
    ButtonPanel::Params params{.at = at};
    params.firstButton.y = firstButtonY;
    auto& column = parent.add<ButtonPanel>(params);
    for (const Section& section : sections) {
        // Skips the gap as well as the buttons. With the middle one of three sections hidden, the
        // outer two stand one gap apart, not two. An empty section is skipped the same way.
        if (std::ranges::none_of(section, &Button::present)) continue;
        for (const Button& button : section) {
            if (button.present) addButton(column, button);
        }
        column.skipRows(rowsBetweenSections);
    }
    return column;
}

Panel::Section operator+(Panel::Section section, const Panel::Section& more) {
    section.insert(section.end(), more.begin(), more.end());
    return section;
}

}  // namespace kettle::ads
