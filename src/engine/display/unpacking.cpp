/*
 * Turns picture files into bitmaps away from the game. unpackBeside() passes a job to the HTTP
 * service, the job spreads the orders over the workers, and each order goes through
 * unpackPicture(). The results meet in one shared vector, which the completion callback moves on
 * to the caller.
 */
#include "engine/display/unpacking.h"

#include <algorithm>
#include <memory>

#include "engine/core/workers.h"
#include "engine/display/decode_within_budget.h"
#include "engine/engine.h"
#include "engine/io/files.h"

namespace kettle {

std::optional<UnpackedPicture> unpackPicture(MemoryBudget& memory, Graphics& graphics, const Files& files,
                                             const UnpackingOrder& order,
                                             const std::stop_token& stop) noexcept {
    try {
        const std::optional<std::string> content = files.read(order.name, Directory::Documents);
        if (!content) return std::nullopt;
        // The blur arrives in content units and is needed in pixels of the file: 2 units at 3
        // pixels per unit make 6.
        std::optional<Decoded> decoded = decodeWithinBudget(
            memory, graphics, *content,
            {.longestSide = order.longestSide, .blur = order.blur * order.pixelsPerUnit}, stop);
        if (!decoded) return std::nullopt;
        // Worked out before the bitmap is moved into the result on the next line.
        Coverage coverage = Coverage::of(decoded->bitmap);
        return UnpackedPicture{std::move(decoded->bitmap), std::move(coverage), decoded->scale};
    } catch (...) {
        return std::nullopt;  // out of memory, say
    }
}

Request unpackBeside(Engine& engine, Graphics& graphics, Owner& owner, std::vector<UnpackingOrder> orders,
                     std::function<void(std::optional<std::vector<std::optional<UnpackedPicture>>>)> done) {
    using Pictures = std::vector<std::optional<UnpackedPicture>>;
    // Shared by both closures below. It has its full size from the start, so each job writes only
    // to its own slot and no lock is needed.
    auto unpacked = std::make_shared<Pictures>(orders.size());
    return engine.http().runBeside(
        owner,
        [orders = std::move(orders), unpacked, &graphics, &workers = engine.workers(),
         &files = engine.files()](const std::stop_token& stop) {
            workers.runSideBySide(orders.size(), [&](std::size_t i) {
                if (!stop.stop_requested())
                    (*unpacked)[i] = unpackPicture(workers.memory(), graphics, files, orders[i], stop);
            });
            // A stop leaves slots empty that were skipped, so the set is not passed off as
            // finished.
            return !stop.stop_requested();
        },
        [unpacked, done = std::move(done)](bool ended) {
            if (!ended) return done(std::nullopt);
            done(std::move(*unpacked));
        });
}

}  // namespace kettle
