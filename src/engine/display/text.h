#pragma once

#include <optional>
#include <string>

#include "engine/display/font.h"
#include "engine/display/leaf.h"
#include "engine/display/picture.h"

namespace kettle {

// A leaf that spells something out.
class Lettering : public Leaf {
public:
    using Leaf::Leaf;

    [[nodiscard]] const std::string& text() const { return text_; }
    void setText(std::string text);

protected:
    // Lays the text out and answers its size.
    virtual Vec2 layOut() = 0;
    void refresh() { size_ = layOut(); }

    [[nodiscard]] std::optional<Box> boundsUnder(const Affine& map) const override {
        return map(Box::around({}, size_));
    }

    std::string text_;

private:
    Vec2 size_;
};

// Text in one of the system's fonts, set at the screen's own resolution.
class Text : public Lettering {
public:
    struct Params {
        std::string text;
        Font font = Font::System;
        float fontSize = 14;
        Vec2 at;
        Vec2 anchor = anchor::kCentre;
        Color fill = kWhite;
        std::optional<float> width;  // wraps the lines to this width
        TextAlign align = TextAlign::Left;
    };

    Text(Engine& engine, Params params);

protected:
    Vec2 layOut() final;
    void paint(Painter& painter, const Affine& toContent, Color tint) const override;

private:
    Font font_;
    float fontSize_;
    std::optional<float> wrapWidth_;
    TextAlign align_;
    PictureRef picture_;
};

}  // namespace kettle
