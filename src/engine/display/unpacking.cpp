#include "engine/display/unpacking.h"

#include <algorithm>
#include <memory>

#include "engine/core/workers.h"
#include "engine/display/blur.h"
#include "engine/display/shrink.h"
#include "engine/engine.h"
#include "engine/io/files.h"

namespace kettle {

// The decoder may hand back fewer pixels than the file has where that costs it less, so the scale is told
// from the header.
std::optional<std::pair<Bitmap, float>> decodeToFit(Graphics& graphics, std::string_view content,
                                                    int longestSide, const std::stop_token& stop) {
    const std::optional<PictureHeader> header = graphics.readHeader(content, longestSide);
    if (!header) return std::nullopt;
    std::optional<Bitmap> bitmap = graphics.decodeContent(content, stop, longestSide);
    if (!bitmap) return std::nullopt;
    shrinkToFit(*bitmap, longestSide, stop);
    if (stop.stop_requested()) return std::nullopt;
    const float scale = static_cast<float>(std::max(bitmap->width, bitmap->height)) /
                        static_cast<float>(std::max({header->width, header->height, 1}));
    return std::pair{std::move(*bitmap), scale};
}

std::optional<UnpackedPicture> unpackPicture(Graphics& graphics, const Files& files,
                                             const UnpackingOrder& order,
                                             const std::stop_token& stop) noexcept {
    try {
        const std::optional<std::string> content = files.read(order.name, Directory::Documents);
        if (!content) return std::nullopt;
        auto fitted = decodeToFit(graphics, *content, order.longestSide, stop);
        if (!fitted) return std::nullopt;
        auto& [bitmap, scale] = *fitted;
        applyGaussianBlur(bitmap, order.blur * order.pixelsPerUnit * scale, stop);
        if (stop.stop_requested()) return std::nullopt;
        Coverage coverage = Coverage::of(bitmap);
        return UnpackedPicture{std::move(bitmap), std::move(coverage), scale};
    } catch (...) {
        return std::nullopt;  // out of memory, say
    }
}

Request unpackBeside(Engine& engine, Graphics& graphics, Owner& owner, std::vector<UnpackingOrder> orders,
                     std::function<void(std::optional<std::vector<std::optional<UnpackedPicture>>>)> done) {
    using Pictures = std::vector<std::optional<UnpackedPicture>>;
    auto unpacked = std::make_shared<Pictures>(orders.size());
    return engine.http().runBeside(
        owner,
        [orders = std::move(orders), unpacked, &graphics, &workers = engine.workers(),
         &files = engine.files()](const std::stop_token& stop) {
            workers.runSideBySide(orders.size(), [&](std::size_t i) {
                if (!stop.stop_requested()) (*unpacked)[i] = unpackPicture(graphics, files, orders[i], stop);
            });
            return !stop.stop_requested();
        },
        [unpacked, done = std::move(done)](bool ended) {
            if (!ended) return done(std::nullopt);
            done(std::move(*unpacked));
        });
}

}  // namespace kettle
