#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/display/font.h"
#include "engine/display/group.h"

namespace kettle {

// A button with two states and a face for each. It flips as soon as a finger lands on it.
class Toggle : public Group {
public:
    // A face is its image when both its sizes are given, else its text, else its image at its natural size.
    struct Params {
        std::string on;
        std::optional<float> onWidth;
        std::optional<float> onHeight;
        std::string off;
        std::optional<float> offWidth;
        std::optional<float> offHeight;
        std::optional<std::string> onText;
        std::optional<std::string> offText;
        Font font = Font::System;
        float textSize = 14;
        Color textColorOn = kWhite;
        std::optional<Color> textColorOff;
        Vec2 referencePoint = anchor::kTopLeft;
        bool state = true;
        std::function<void(Toggle&)> callback;
    };

    Toggle(Engine& engine, Params params);

    [[nodiscard]] bool state() const { return on_.isVisible; }
    // With `notify` the callback runs, changed or not.
    void setState(bool state, bool notify = false);

private:
    Node& addHitArea(Vec2 referencePoint);

    Node& on_;
    Node& off_;
    std::function<void(Toggle&)> callback_;
};

}  // namespace kettle
