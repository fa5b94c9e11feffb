#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/display/font.h"
#include "engine/display/group.h"

namespace kettle {
class Image;
class Text;
}  // namespace kettle

namespace kettle::ui {

struct ButtonEvent {
    enum class Phase { Press, Release };

    Phase phase;
    std::optional<std::string> id;
};

// An image button with an optional pressed face and caption. Its callbacks answer whether they consume the
// touch.
class Button : public Group {
public:
    struct Params {
        std::string defaultSrc;
        float defaultX = 0;  // the width and the height
        float defaultY = 0;
        std::optional<std::string> overSrc;
        float overX = 0;
        float overY = 0;
        std::optional<std::string> text;
        float size = 20;
        Font font = Font::SystemBold;
        Color textColor = kWhite;
        float offset = 0;                                 // of the caption, downwards
        std::optional<bool> outline;                      // giving it at all leaves the outline off
        std::function<bool(const ButtonEvent&)> onEvent;  // in place of the next two
        TouchHandler onPress;
        TouchHandler
            onRelease;  // also for a cancelled touch, and for each move outside a button with two faces
        bool multiClick = false;  // otherwise the first release through `onRelease` is the last
        float x = 0;
        float y = 0;
        std::optional<std::string> id;
    };

    Button(Engine& engine, Params params);

    void setText(const std::string& text);

private:
    bool touch(const Touch& touch);
    bool release(const Touch& touch);
    void showPressed(bool pressed);

    Params params_;
    Image& idle_;
    Image* over_ = nullptr;
    Handle<Group> caption_;
    Listener listener_;
};

// A text aligned inside a box; empty without one.
class Label : public Group {
public:
    struct Bounds {
        float left = 0;
        float top = 0;
        float width = 0;
        float height = 0;
    };

    struct Params {
        std::optional<Bounds> bounds;
        std::string text;
        float size = 20;
        Font font = Font::SystemBold;
        Color textColor = kWhite;
        TextAlign align = TextAlign::Centre;
    };

    Label(Engine& engine, const Params& params);

    void setText(const std::string& text);
    // From 0 to 255.
    void setTextColor(float r = 255, float g = 255, float b = 255, float a = 255);

private:
    Text* text_ = nullptr;
};

inline Button& newButton(Group& parent, Button::Params params) {
    return parent.add<Button>(std::move(params));
}

inline Label& newLabel(Group& parent, const Label::Params& params) {
    return parent.add<Label>(params);
}

}  // namespace kettle::ui
