/*
 * Draws text as white, premultiplied RGBA pixels. typeset opens the font at the wanted size, has
 * the text broken into lines and each rendered as coverage, then stamps the lines one under
 * another into a blank bitmap. Opened fonts are kept by face and size for later calls, and belong
 * to the Typesetter until it is destroyed.
 */
#include "desktop/graphics/typesetter.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace kettle::desktop {
namespace {

// Fonts are opened in whole points; at this resolution a point is a quarter of a pixel.
constexpr int kPointsPerPixel = 4;
// A point is 1/72 inch, so at 18 dots per inch it is 18/72 of a pixel. A size of 20.3 pixels
// becomes 81 points, which is 20.25 pixels.
constexpr unsigned kDotsPerInch = 72 / kPointsPerPixel;
constexpr float kLargestPixelSize = 512;

const char* fileOf(Font font) {
    switch (font) {
        case Font::System: return "OpenSans-Regular.ttf";
        case Font::SystemBold: return "OpenSans-Bold.ttf";
        case Font::Rounded: return "Quicksand-Bold.ttf";
    }
    return "";
}

// Counts a UTF-8 character as its first byte and the continuation bytes (10xxxxxx) after it: two
// characters of "aéb" take 3 bytes. A count past the end gives the whole size.
std::size_t bytesOfCharacters(std::string_view text, int count) {
    std::size_t end = 0;
    for (; end < text.size() && count > 0; --count) {
        do ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U);
    }
    return end;
}

// Takes one line off the front of a paragraph, breaking it at a blank where there is one.
std::string takeLine(TTF_Font* font, std::string& paragraph, int width) {
    int characters = 0;
    TTF_MeasureUTF8(font, paragraph.substr(0, kMaxTextureSize).c_str(), width, nullptr, &characters);
    // At least one character is taken even where none fits the width; otherwise the loop in
    // renderLines would never empty the paragraph.
    const std::size_t fits = bytesOfCharacters(paragraph, std::max(characters, 1));
    // The search includes the byte just after what fits: if 5 characters of "hello world" fit, the
    // line is "hello", the blank is dropped and "world" remains. A blank at the very front is
    // passed over, as it would give an empty line.
    const std::size_t blank = fits < paragraph.size() ? paragraph.rfind(' ', fits) : std::string::npos;
    const bool atBlank = blank != std::string::npos && blank > 0;
    std::string line = paragraph.substr(0, atBlank ? blank : fits);
    paragraph.erase(0, line.size() + (atBlank ? 1 : 0));
    return line;
}

// Null stands for an empty line.
std::vector<Surface> renderLines(TTF_Font* font, const std::string& text, int width, std::size_t most) {
    std::vector<Surface> lines;
    // The added newline makes a text that is empty or ends in a newline give an empty last line,
    // which getline would otherwise leave out.
    std::istringstream paragraphs(text + "\n");
    for (std::string paragraph; lines.size() < most && std::getline(paragraphs, paragraph);) {
        std::ranges::replace(paragraph, '\t', ' ');
        do {
            const std::string line = takeLine(font, paragraph, width);
            lines.emplace_back(
                TTF_RenderUTF8_Shaded(font, line.c_str(), {255, 255, 255, 255}, {0, 0, 0, 255}));
        } while (!paragraph.empty() && lines.size() < most);
    }
    return lines;
}

// A shaded line holds one byte of coverage for each pixel.
void stamp(const SDL_Surface& line, Bitmap& bitmap, int left, int top) {
    for (int y = 0; y < std::min(line.h, bitmap.height - top); ++y) {
        const auto* coverage = static_cast<const std::uint8_t*>(line.pixels) + std::ptrdiff_t{y} * line.pitch;
        std::uint8_t* row = bitmap.pixels.data() + (std::ptrdiff_t{top + y} * bitmap.width + left) * 4;
        // Coverage goes into all four channels, so 128 becomes white at half alpha, premultiplied.
        // The larger value wins, so a line that overlaps another does not erase it.
        for (int i = 0; i < std::min(line.w, bitmap.width - left) * 4; ++i)
            row[i] = std::max(row[i], coverage[i / 4]);
    }
}

}  // namespace

Typesetter::Typesetter(std::string fontFolder) : fontFolder_(std::move(fontFolder)) {
    TTF_Init();
}

Typesetter::~Typesetter() {
    // The fonts must be closed while the library is still running; left to the member's own
    // destruction, they would be closed after TTF_Quit.
    fonts_.clear();
    TTF_Quit();
}

Bitmap Typesetter::typeset(const TextLayout& layout) {
    TTF_Font* font = open(layout.font, layout.pixelSize);
    const int lineHeight = std::max(TTF_FontHeight(font), 1);
    const int limit = std::clamp(layout.wrapPixels.value_or(kMaxTextureSize), 1, kMaxTextureSize);
    const auto lines =
        renderLines(font, layout.text, limit, static_cast<std::size_t>(kMaxTextureSize / lineHeight));

    int width = layout.wrapPixels ? limit : 0;
    // With a wrap width the bitmap is exactly that wide, within the limit; without one, it is as
    // wide as its widest line.
    for (const Surface& line : lines) width = std::clamp(line ? line->w : 0, width, limit);
    Bitmap bitmap = blankBitmap(width, lineHeight * static_cast<int>(lines.size()));
    const int halvesBefore = layout.align == TextAlign::Left ? 0 : layout.align == TextAlign::Centre ? 1 : 2;
    int top = 0;
    for (const Surface& line : lines) {
        if (line) stamp(*line, bitmap, std::max(width - line->w, 0) * halvesBefore / 2, top);
        top += lineHeight;
    }
    return bitmap;
}

TTF_Font* Typesetter::open(Font font, float pixelSize) {
    // The comparison is false for NaN too, which therefore becomes 1.
    const float sane = pixelSize >= 1 ? std::min(pixelSize, kLargestPixelSize) : 1;
    const int points = static_cast<int>(std::lround(sane * kPointsPerPixel));
    auto& slot = fonts_[{font, points}];
    if (!slot) {
        const std::string path = fontFolder_ + "/" + fileOf(font);
        slot.reset(TTF_OpenFontDPI(path.c_str(), points, kDotsPerInch, kDotsPerInch));
        if (!slot) throw std::runtime_error("cannot load the font " + path);
        TTF_SetFontHinting(slot.get(), TTF_HINTING_LIGHT);
    }
    return slot.get();
}

}  // namespace kettle::desktop
