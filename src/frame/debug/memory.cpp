/*
 * Samples heap and texture use in `measure`, which also raises the two high marks; a peak between
 * two samples is therefore not seen. `memUsage` logs a sample, `monitorMem` repeats that in each
 * step, and `displayMemUsage` shows the same members in an overlay.
 */
#include "frame/debug/memory.h"

#include <algorithm>

#include <fmt/core.h>
#include <malloc.h>

#include "engine/display/display.h"
#include "engine/display/shapes.h"
#include "engine/display/textures.h"
#include "frame/debug/fps.h"
#include "frame/frame.h"

namespace kettle::debug {

std::size_t heapInUse() {
    const auto heap = mallinfo2();
    // Large blocks that malloc maps separately are not part of `uordblks`, so `hblkhd` is added.
    return heap.uordblks + heap.hblkhd;
}

MemoryTools::MemoryTools(Frame& frame) : frame_(frame), engine_(frame.engine), monitor_(frame.engine) {}

std::string MemoryTools::memUsage(const std::string& prefix) {
    measure();
    std::string line = fmt::format("{}| MEM: {:.8f} - high: {:.8f} | TEX: {:.6f} - high: {:.6f} |", prefix,
                                   heap_, heapHigh_, texture_, textureHigh_);
    engine_.log().print(line);
    return line;
}

void MemoryTools::monitorMem(bool stop) {
    // Ends the earlier task first, so calling this twice does not print each line twice.
    monitor_.endTasks();
    if (!stop) monitor_.onFrame([this] { memUsage(); });
}

void MemoryTools::displayMemUsage(bool stop) {
    overlay_.remove();
    if (stop) return;

    const Box area = engine_.display().visibleArea();
    auto& overlay = engine_.display().stage().add<Group>();
    overlay_ = overlay;
    overlay.moveTo(area.pointAt(anchor::kTopLeft));
    overlay.add<Rect>(
        {.size = {area.width(), 26}, .anchor = anchor::kTopLeft, .fill = kBlack, .alpha = 0.5F});
    // Belongs to the overlay, so this sampling ends when the overlay goes.
    overlay.onFrame([this] { measure(); });

    // `figure` must be a reference to a member: the text reads it again in each step, long after
    // this call.
    const auto addFigure = [&overlay](const char* label, Vec2 at, float right, const double& figure) {
        const Text::Params look{.text = label,
                                .font = Font::SystemBold,
                                .fontSize = 8,
                                .at = at,
                                .anchor = anchor::kTopLeft,
                                .fill = {0, 1, 0}};
        overlay.add<Text>(look);
        auto& value = overlay.add<Text>(look);
        // Anchored at the right, so the number's end stays put when its length changes.
        value.anchor = anchor::kTopRight;
        value.x = right;
        const auto refresh = [&value, &figure] { value.setText(fmt::format("{:.8f}", figure)); };
        refresh();
        value.onFrame(refresh);
    };
    // Gives the texts current figures from the start.
    measure();
    addFigure("MEM: ", {3, 2}, 90, heap_);
    addFigure("TEX: ", {4, 12}, 90, texture_);
    addFigure("high: ", {100, 2}, 190, heapHigh_);
    addFigure("high: ", {100, 12}, 190, textureHigh_);
    PerformanceOutput& fps = PerformanceOutput::new_(frame_);
    overlay.insert(fps);
    fps.moveTo({230, 2});
}

void MemoryTools::measure() {
    // 10,240,000 heap bytes count as 10 here, as do 10,000,000 texture bytes below.
    heap_ = static_cast<double>(heapInUse()) / 1024 / 1000;
    texture_ = static_cast<double>(engine_.display().textures().bytes()) / 1'000'000;
    heapHigh_ = std::max(heapHigh_, heap_);
    textureHigh_ = std::max(textureHigh_, texture_);
}

}  // namespace kettle::debug
