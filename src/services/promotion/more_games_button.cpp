/*
 * Puts a button in the bottom right corner of the visible area, with the look that belongs to the
 * given face, and shows it while a setting of the frame is true. The same test runs at
 * construction and again when the remote configuration reports, so both must go through wanted().
 * A press bounces the button and opens the promotion through the module, while an event switches
 * the badge.
 */
#include "services/promotion/more_games_button.h"

#include <array>

#include "engine/display/display.h"
#include "engine/display/image.h"
#include "engine/io/json.h"
#include "frame/frame.h"

namespace kettle::promotion {
namespace {

struct Look {
    const char* file;
    Vec2 size;
    Vec2 badgeSize;
    Vec2 badgeAt;
};

// By `MoreGames::Face`.
constexpr std::array<Look, 3> kLooks{{
    {"cross_v3/more_nilopa_games.png", {88, 83}, {25, 25}, {35, -12}},
    {"cross_v3/more_nilopa_mini.png", {55, 33}, {15, 15}, {21, -13}},
    {"cross_v3/more_nilopa_micro.png", {34, 34}, {15, 15}, {11, -11}},
}};

constexpr float kMarginPortrait = 5;
constexpr float kMarginLandscape = 10;
constexpr float kBelowEdge = 12;

UiEffects::Bounce wobble() {
    return {.times = {100ms, 90ms, 80ms, 70ms, 60ms},
            .scales_x = {1.1F, 0.91F, 1.08F, 0.93F, 1},
            .scales_y = {0.9F, 1.09F, 0.92F, 1.07F, 1}};
}

}  // namespace

MoreGamesButton::MoreGamesButton(Frame& frame, MoreGames& module, MoreGames::Face face)
    : PromotionButton(frame), module_(module) {
    // at() throws for a face that has no row in the table.
    const Look& look = kLooks.at(static_cast<std::size_t>(face));
    const Box view = engine().display().visibleArea();
    const float margin = view.height() > view.width() ? kMarginPortrait : kMarginLandscape;
    // In portrait the 88 by 83 look has its centre 49 left of the right edge and 29.5 above the
    // bottom one, so its lowest 12 units hang out of the area.
    moveTo(view.pointAt(anchor::kBottomRight) - look.size / 2 + Vec2{-margin, kBelowEdge});
    isVisible = wanted();

    actOnPress(add<Image>({.file = look.file, .size = look.size}), wobble(),
               [this] { module_.new_crosspromo(); });
    auto& exclamation = add<Image>(
        {.file = "cross_v3/new_mini.png", .size = look.badgeSize, .at = look.badgeAt, .isVisible = false});
    onEvent(kNewAppsEvent, [&exclamation](const Json& event) {
        // A status other than true takes the badge away again.
        exclamation.isVisible = json::field(event, "status") == true;
    });
}

void MoreGamesButton::remote_config_event() {
    // A report that leaves the answer as it was starts neither an animation nor another load.
    if (wanted() == isVisible) return;
    if (isVisible) return shrinkAway();
    popIn();
    module_.loadSilently();
}

bool MoreGamesButton::wanted() const {
    return frame().nilopa_settings.more_nilopa_games == true;
}

}  // namespace kettle::promotion
