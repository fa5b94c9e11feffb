#pragma once

#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/graphics.h"
#include "engine/display/picture.h"
#include "engine/io/http.h"

namespace kettle {

class Engine;
class Files;
class MemoryBudget;

// A picture in the documents directory, as a view draws it. Such a file came from outside, may be large and
// slow to decode, and may change, so it is always unpacked beside the game.
struct DocumentPicture {
    std::string file;  // as named: on a fine screen its fine file is drawn, unless `exactPixelsPerUnit`
    Vec2 blur;         // across and down, in content units
    std::optional<float> exactPixelsPerUnit;
    // The most pixels it is drawn with across or down; 0, or more than the screen has, for the screen's.
    int longestSide = 0;

    friend bool operator==(const DocumentPicture&, const DocumentPicture&) = default;
};

// The pixels of one such picture, ready to become a texture.
struct UnpackedPicture {
    Bitmap bitmap;
    Coverage coverage;
    float scale = 1;  // of its pixels to those of its file
};

// A picture to unpack, as its file in the documents gives it.
struct UnpackingOrder {
    std::string name;         // of the file that is read
    float pixelsPerUnit = 1;  // of the file
    Vec2 blur;                // in content units
    int longestSide = 0;      // in pixels; 0 for no limit
};

// Reads the file whole, decodes it within the memory budget to no more than its longest side, blurs it and
// finds out what it covers: nothing when its file cannot be read or decoded, memory runs out, or the work is
// told to stop. Any thread but the game's may call it.
std::optional<UnpackedPicture> unpackPicture(MemoryBudget& memory, Graphics& graphics, const Files& files,
                                             const UnpackingOrder& order,
                                             const std::stop_token& stop) noexcept;

// Unpacks those pictures side by side on the workers, beside the game, as work that its owner waits for: it
// stops when the owner ends, the game goes to the background (and begins again when it comes back) or
// quits. The answer comes in a later step, through the owner: for each its pixels, or nothing; none at all
// when the work could not be done, which is reported.
Request unpackBeside(Engine& engine, Graphics& graphics, Owner& owner, std::vector<UnpackingOrder> orders,
                     std::function<void(std::optional<std::vector<std::optional<UnpackedPicture>>>)> done);

}  // namespace kettle
