#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/display/text.h"

namespace kettle {

// One line of text in a bitmap font: a description in the BMFont text format and one picture beside it.
// A font that cannot be loaded is reported and shows nothing.
class BitmapText : public Lettering {
public:
    struct Params {
        std::string text;
        std::string font;  // the description, in the resources
        float fontSize = 14;
        Vec2 at;
        Vec2 anchor = anchor::kCentre;
        Color fill = kWhite;
    };

    BitmapText(Engine& engine, Params params);

protected:
    Vec2 layOut() final;
    void paint(Painter& painter, const Affine& toContent, Color tint) const override;

private:
    struct Glyph {
        Box frame;
        Vec2 offset;
        float advance;
    };
    struct Placed {
        Box frame;
        Box box;  // from the text's top-left corner
    };

    void loadFont(const std::string& file, float fontSize);

    std::map<char32_t, Glyph> glyphs_;
    PictureRef page_;
    float scale_ = 1;
    float lineHeight_ = 0;
    std::vector<Placed> placed_;
};

}  // namespace kettle
