/*
 * Reads a font description line by line into a map of glyphs, then lays the text out as pairs of
 * boxes: where a glyph lies in the picture, and where it goes from the text's corner. The
 * constructor loads the font before it refreshes, because the layout needs the scale, line height
 * and glyphs. `paint` only replays the stored boxes.
 */
#include "engine/display/bitmap_text.h"

#include <bit>
#include <cstdlib>
#include <sstream>

#include "engine/core/errors.h"
#include "engine/display/display.h"
#include "engine/display/painter.h"
#include "engine/display/textures.h"
#include "engine/engine.h"
#include "engine/io/files.h"

namespace kettle {
namespace {

// What follows ` key=` in a line of the description.
std::string valueIn(const std::string& line, const std::string& key) {
    // The leading space keeps a key from matching the end of a longer one, as `id=` would in
    // `grid=`. The result runs to the end of the line, so callers cut it themselves.
    const std::size_t found = line.find(" " + key + "=");
    return found == std::string::npos ? "" : line.substr(found + key.size() + 2);
}

float numberIn(const std::string& line, const std::string& key) {
    // `strtof` stops at the first character that cannot belong to the number, which leaves out the
    // rest of the line. A missing key gives an empty string and so 0.
    return std::strtof(valueIn(line, key).c_str(), nullptr);
}

std::string quotedIn(const std::string& line, const std::string& key) {
    const std::string rest = valueIn(line, key);
    // The opening quote is at 0. For "a.png" the closing one is found at 6, so 5 characters are
    // taken from 1.
    return rest.empty() ? "" : rest.substr(1, rest.find('"', 1) - 1);
}

// The leading ones of a byte tell its role: none for ASCII, one for a continuation, more for the
// start of a sequence. The bytes 0xC3 0xA9 give 3 and 0x29, joined as 3 << 6 | 0x29 = 0xE9.
// Malformed input is not rejected.
std::u32string codePoints(const std::string& utf8) {
    std::u32string result;
    for (const char character : utf8) {
        const auto byte = static_cast<unsigned char>(character);
        const int lead = std::countl_one(byte);
        const char32_t bits = byte & (0x7FU >> lead);
        if (lead == 1 && !result.empty()) {
            result.back() = result.back() << 6 | bits;
        } else {
            result.push_back(bits);
        }
    }
    return result;
}

}  // namespace

BitmapText::BitmapText(Engine& engine, Params params) : Lettering(engine) {
    moveTo(params.at);
    anchor = params.anchor;
    fill = params.fill;
    loadFont(params.font, params.fontSize);
    text_ = std::move(params.text);
    refresh();
}

void BitmapText::loadFont(const std::string& file, float fontSize) {
    const auto description = engine().files().read(file, Directory::Resources);
    if (!description) {
        engine().errors().report("cannot load the font " + file);
        return;
    }
    std::istringstream lines(*description);
    for (std::string line; std::getline(lines, line);) {
        const auto pair = [&](const char* first, const char* second) {
            return Vec2{numberIn(line, first), numberIn(line, second)};
        };
        if (line.starts_with("info ")) {
            // The size may be negative, hence `abs`; a missing one counts as 1, which avoids a
            // division by zero. A font of size 32 wanted at 16 gives 0.5.
            scale_ = fontSize / std::max(std::abs(numberIn(line, "size")), 1.0F);
        } else if (line.starts_with("common ")) {
            lineHeight_ = numberIn(line, "lineHeight");
        } else if (line.starts_with("page ")) {
            // The picture's name is relative to the description's folder. Without a slash, `npos +
            // 1` wraps to 0 and the prefix is empty.
            page_ = engine().display().textures().load(file.substr(0, file.rfind('/') + 1) +
                                                       quotedIn(line, "file"));
        } else if (line.starts_with("char ")) {
            glyphs_[static_cast<char32_t>(numberIn(line, "id"))] = {
                Box::at(pair("x", "y"), pair("width", "height")), pair("xoffset", "yoffset"),
                numberIn(line, "xadvance")};
        }
    }
}

Vec2 BitmapText::layOut() {
    placed_.clear();
    Vec2 pen;
    for (const char32_t code : codePoints(text_)) {
        const auto found = glyphs_.find(code);
        // A code point that the font lacks is left out and does not move the pen.
        if (found == glyphs_.end()) continue;
        const Glyph& glyph = found->second;
        // The pen stays in the font's own units and is scaled only here: at 10, with an offset of
        // 2 and a scale of 0.5, the box starts at 6.
        placed_.push_back({glyph.frame, Box::at((pen + glyph.offset) * scale_, glyph.frame.size() * scale_)});
        pen.x += glyph.advance;
    }
    return Vec2{pen.x, lineHeight_} * scale_;
}

void BitmapText::paint(Painter& painter, const Affine& toContent, Color tint) const {
    if (!page_) return;
    const Affine fromCorner = toContent * Affine::of(localBounds().pointAt(anchor::kTopLeft));
    const Painter::Brush brush{.picture = page_.get(), .color = tint * fill, .blendMode = blendMode};
    for (const Placed& glyph : placed_)
        painter.paintBox(fromCorner, glyph.box, page_->uvOf(glyph.frame), brush);
}

}  // namespace kettle
