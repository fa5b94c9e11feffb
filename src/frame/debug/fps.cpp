/*
 * Shows how fast the app draws. `paint` sets a flag, and the next step that finds it set clears it
 * and calls `update`, so steps without a drawing between them are not counted.
 */
#include "frame/debug/fps.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/display/display.h"
#include "engine/engine.h"
#include "engine/time/clock.h"
#include "frame/frame.h"

namespace kettle::debug {

PerformanceOutput& PerformanceOutput::new_(Frame& frame) {
    if (!frame.fps) frame.fps = frame.engine.display().stage().add<PerformanceOutput>();
    return *frame.fps;
}

PerformanceOutput::PerformanceOutput(Engine& engine)
    : Group(engine),
      framerate_(add<Text>({.text = "0",
                            .font = Font::SystemBold,
                            .fontSize = 8,
                            .at = {30, 0},
                            .anchor = anchor::kTop,
                            .fill = {1, 1, 0}})) {
    // A high filler keeps unused slots from becoming the minimum before thirty rates are in.
    constexpr int kNoRateYet = 10000;
    rates_.fill(kNoRateYet);
    onFrame([this] {
        if (std::exchange(drawn_, false)) update();
    });
}

void PerformanceOutput::paint(Painter& painter, const Affine& toContent, Color tint) const {
    drawn_ = true;
    Group::paint(painter, toContent, tint);
}

void PerformanceOutput::update() {
    constexpr double kRoundingSlack = 1e-6;
    const Duration now = engine().clock().now();
    // The cast cuts off decimals, so a rate of 59.9999999 would show as 59 without the slack.
    const int rate = static_cast<int>(1s / (now - std::exchange(previous_, now)) + kRoundingSlack);
    // A ring: the thirty-first rate overwrites slot 0.
    rates_.at(frames_++ % rates_.size()) = rate;
    framerate_.setText(fmt::format("FPS: {} (min: {})", rate, std::ranges::min(rates_)));
}

}  // namespace kettle::debug
