#pragma once

#include <string>

#include "engine/display/group.h"

namespace kettle {

class Rect;
class Text;

// A plain labelled button, for debug panels and the platform's own dialogs.
class PushButton : public Group {
public:
    struct Params {
        std::string label;
        Vec2 size{100, 24};
        Vec2 at;
        float fontSize = 10;
        Color fill = Color::bytes(235, 238, 242);
        Color labelColor = Color::bytes(30, 40, 55);
        Callback onRelease;
    };

    PushButton(Engine& engine, Params params);

    [[nodiscard]] const std::string& label() const;
    void setLabel(std::string label);

private:
    bool touch(const Touch& touch);

    Color fill_;
    Callback onRelease_;
    Rect& face_;
    Text& label_;
};

}  // namespace kettle
