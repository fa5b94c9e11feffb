#pragma once

#include <functional>
#include <string>
#include <vector>

#include "frame/debug/button_panel.h"

namespace kettle::ads {

// A network's debug panel, as a table of sections of buttons.
struct Panel {
    struct Button {
        std::string label;
        Callback action;
        bool present = true;
        ButtonPanel::Width width = ButtonPanel::Width::Normal;
        float rowsAbove = 0;  // of extra space
        // Its label after each release, and from the start when `label` is empty.
        std::function<std::string()> relabel;
        // Hears of the button once it is made.
        std::function<void(PushButton&)> made;
    };
    using Section = std::vector<Button>;

    float firstButtonY = 15;
    float rowsBetweenSections = 1;
    std::vector<Section> sections;

    Group& addTo(Group& parent, Vec2 at) const;  // NOLINT(modernize-use-nodiscard)
};

// The section with more buttons below its own.
Panel::Section operator+(Panel::Section section, const Panel::Section& more);

}  // namespace kettle::ads
