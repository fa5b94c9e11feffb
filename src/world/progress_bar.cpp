/*
 * Draws the bar as three layers, back, fill and front, and counts its level. Both level changes
 * end in showLevel(), which slides the masked fill to the height that belongs to the level. The
 * callbacks run at once, without waiting for the slide.
 */
#include "world/progress_bar.h"

#include <algorithm>

#include "engine/display/image.h"
#include "frame/frame.h"
#include "world/images.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr Vec2 kFrameSize{32, 236};
constexpr float kTravel = 228;
// The fill waits below the bar and slides up; its mask moves the other way, and so stays over the bar.
constexpr float kFillRest = kTravel - 2;
constexpr Vec2 kMaskRest{0.3F, 1 - kTravel};

}  // namespace

ProgressBar::ProgressBar(World& world, Params params)
    : Group(world.engine), world_(world), params_(std::move(params)) {
    add<Image>({.file = imagePath("gui/progress_back.png"), .size = kFrameSize});
    fill_ = &add<Image>({.file = imagePath("gui/progress_fill.png"),
                         .size = Vec2{kFrameSize.x, kTravel},
                         .at = {0, kFillRest}});
    setMask(*fill_, imagePath("gui/progress_mask"));
    fill_->maskX = kMaskRest.x;
    fill_->maskY = kMaskRest.y;
    add<Image>({.file = imagePath("gui/progress_front.png"), .size = kFrameSize});
}

// onFilled runs just on the step that reaches the top, since a full bar returns before the count.
// With 5 levels, level 4 and n = 3 give 5, not 7; isFilled() relies on that, as it tests for
// equality.
void ProgressBar::increase(int n, Duration time) {
    if (params_.onIncrease) params_.onIncrease();
    if (isFilled()) return;
    level_ = std::min(level_ + n, params_.levels);
    showLevel(time);
    if (isFilled() && params_.onFilled) params_.onFilled();
}

void ProgressBar::decrease(Duration time) {
    if (level_ == 0) return;
    --level_;
    showLevel(time);
    // The last scale is 1, so that repeated losses do not change the bar's size.
    world_.frame.ui_effects.bounce(
        *this, {.name = kMainTween, .times = {125ms, 125ms, 125ms}, .scales = {1.05F, 0.975F, 1}});
}

void ProgressBar::showLevel(Duration time) {
    // The target comes from the level alone, so the next slide may cut this one short without
    // loss. With 4 levels, level 1 rises 228 / 4 = 57: the fill goes from 226 to 169 and its mask
    // from -227 to -170, and their sum stays -1.
    const float rise = kTravel * static_cast<float>(level_) / static_cast<float>(params_.levels);
    fill_->cancelTweens();
    tween(*fill_, {.y = kFillRest - rise, .maskY = kMaskRest.y + rise, .time = time});
}

}  // namespace kettle
