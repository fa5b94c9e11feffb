#include "engine/display/decode_within_budget.h"

#include <algorithm>

#include "engine/core/memory_budget.h"
#include "engine/display/blur.h"
#include "engine/display/shrink.h"

namespace kettle {
namespace {

// The shrink holds its new pixels beside the decoded ones, and the blur then works on those new ones: all
// of it within what the header says, whatever the decoder's own scaling leaves.
std::size_t neededFor(const PictureHeader& header, const DecodedFor& wanted) {
    std::size_t bytes = header.decodingBytes;
    int width = header.width;
    int height = header.height;
    if (wanted.shrink) {
        bytes += shrinkingBytes(width, height, wanted.longestSide);
        if (wanted.longestSide > 0) {
            width = std::min(width, wanted.longestSide);
            height = std::min(height, wanted.longestSide);
        }
    }
    if (wanted.blur != Vec2{}) bytes += blurringBytes(width, height);
    return bytes;
}

}  // namespace

std::optional<Decoded> decodeWithinBudget(MemoryBudget& memory, Graphics& graphics, std::string_view content,
                                          const DecodedFor& wanted, const std::stop_token& stop) {
    const std::optional<PictureHeader> header = graphics.readHeader(content, wanted.longestSide);
    if (!header || header->width < 1 || header->height < 1) return std::nullopt;
    const std::optional<MemoryBudget::Lease> lease = memory.borrow(neededFor(*header, wanted), stop);
    if (!lease) return std::nullopt;
    std::optional<Bitmap> bitmap = graphics.decodeContent(content, stop, wanted.longestSide);
    if (!bitmap || stop.stop_requested()) return std::nullopt;
    // The decoder may have scaled it down already, on its way to the longest side.
    const auto longestOf = [](int width, int height) { return static_cast<float>(std::max(width, height)); };
    float scale = longestOf(bitmap->width, bitmap->height) / longestOf(header->width, header->height);
    if (wanted.shrink) scale *= shrinkToFit(*bitmap, wanted.longestSide, stop);
    applyGaussianBlur(*bitmap, wanted.blur * scale, stop);
    if (stop.stop_requested()) return std::nullopt;
    return Decoded{std::move(*bitmap), scale};
}

}  // namespace kettle
