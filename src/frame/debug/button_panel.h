#pragma once

#include <functional>
#include <string>

#include "engine/display/group.h"

namespace kettle {

class PushButton;

// A column of push buttons in sections, through which a developer works a module by hand.
class ButtonPanel : public Group {
public:
    enum class Width { Normal, Wide };

    struct Params {
        Vec2 at;
        Vec2 firstButton{75, 15};  // its centre, in the panel
        float sectionGap = 25;
    };

    static constexpr Vec2 kButtonSize{150, 30};

    ButtonPanel(Engine& engine, const Params& params);

    // One like the panels' own, in any group.
    static PushButton& loneButton(Group& parent, std::string label, Callback action);

    PushButton& button(std::string label, Callback action, Width width = Width::Normal);
    // A button that shows a state: it asks for its label again after every release.
    PushButton& toggle(std::function<std::string()> label, Callback action, Width width = Width::Normal);
    // The next button opens a new section.
    void section() { next_.y += sectionGap_; }
    void skipRows(float rows);

private:
    Vec2 next_;
    float sectionGap_;
};

// Hangs a panel of the stage from the top of the screen, shrunk until all its buttons can be reached.
void fitOnScreen(Group& panel);

}  // namespace kettle
