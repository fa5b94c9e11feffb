/*
 * Builds a bar as wide as the visible area and as tall as its lines need, fades it in and moves it
 * to the front on each frame. The constructor hides the banner and starts the optional timer;
 * close(), called by that timer or the button, fades the bar out and removes it. on_destroy() then
 * asks for the banner again and tells the owner through onGone.
 */
#include "services/notice_bar.h"

#include <algorithm>

#include "engine/display/display.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/display/text.h"
#include "frame/frame.h"
#include "frame/text.h"
#include "services/privacy_page.h"

namespace kettle {
namespace {

constexpr float kFontSize = 10;
constexpr float kLineStep = 13;
constexpr float kPadding = 10;
constexpr float kTextMargins = 30;
constexpr float kOpacity = 0.6F;
constexpr Vec2 kCloseSize{25, 25};
constexpr float kCloseInset = 13;
constexpr Duration kFadeTime = 50ms;

}  // namespace

NoticeBar::NoticeBar(Frame& frame, Params params) : Object(frame), params_(std::move(params)) {
    frame.lib_ads->hide_banner({});
    onFrame([this] { toFront(); });

    const Box view = engine().display().visibleArea();
    const std::vector<std::string> lines = my_split(params_.text, "\\n");
    const Vec2 barSize{view.width(), static_cast<float>(lines.size()) * kLineStep + kPadding};
    const float inset = frame.nilopa_settings.orientation == "landscape"
                            ? 0
                            : frame.utils.get_safe_offset(Orientation::Portrait);
    // The position is that of the bar's centre, hence the half height. Two lines give 2 * 13 + 10
    // = 36, so the centre lies 18 below the top edge, offset and inset.
    moveTo({view.centre().x, view.yMin + params_.y_offset + inset + barSize.y / 2});
    addBackground(barSize);
    addCloseButton(barSize);
    addLines(lines, barSize);

    alpha = 0;
    tween(*this, {.alpha = 1, .time = kFadeTime, .easing = easing::inSine, .tag = kMainTween})
        .then(params_.onShown);
    if (params_.close_time > 0ms) after(params_.close_time, [this] { close(); });
}

void NoticeBar::close() {
    // Stops a fade-in that may still be running, so that two tweens do not pull at alpha.
    cancel_transition();
    tween(*this, {.alpha = 0, .time = kFadeTime, .easing = easing::outSine, .tag = kMainTween}).thenRemove();
}

void NoticeBar::on_destroy() {
    frame().lib_ads->keep_banner_hidden = false;
    frame().lib_ads->show_banner({});
    params_.onGone();
}

void NoticeBar::addBackground(Vec2 barSize) {
    onTouch(add<Rect>({.size = barSize, .fill = kBlack, .alpha = kOpacity}), [this](const Touch& touch) {
        // Once the close button is pressed, a touch on the fading bar no longer opens the privacy
        // page.
        if (touch.ended() && !clicked_) offerPrivacyPage(frame(), params_.privacy_url);
        return true;
    });
}

void NoticeBar::addCloseButton(Vec2 barSize) {
    // Measured from the bar's centre: for a bar of 320 by 36 without a safe offset, the button
    // sits at (147, -5).
    const Vec2 at{barSize.x / 2 - kCloseInset - frame().utils.get_safe_offset(), kCloseInset - barSize.y / 2};
    auto& button = add<Image>({.file = "images/gdpr_notice/cancel.png", .size = kCloseSize, .at = at});
    onTouch(button, [this](const Touch& touch) {
        // The exchange lets only the first press start the fade-out.
        if (touch.began() && !std::exchange(clicked_, true)) close();
        return true;
    });
}

void NoticeBar::addLines(const std::vector<std::string>& lines, Vec2 barSize) {
    // A single line sits in the middle of the bar; several sit a little higher.
    const float base = kPadding + std::max(2 * kLineStep - barSize.y, 0.0F);
    // One line: the bar is 23 high, base is 10 + 3 = 13, and the line lands at 0. Two lines: base
    // is 10, so they land at -8 and 5, on average 1.5 above the centre.
    float lineY = (base - static_cast<float>(lines.size()) * kLineStep) / 2;
    auto& block = add<Group>();
    for (const std::string& line : lines) {
        block.add<Text>({.text = line, .font = Font::SystemBold, .fontSize = kFontSize, .at = {0, lineY}});
        lineY += kLineStep;
    }
    const float room = barSize.x - kTextMargins;
    if (const float widest = block.width(); widest > room) {
        // All lines shrink by the widest one's factor, so they keep a common size: 400 wide in a
        // room of 300 gives 0.75.
        for (Node* line : block.children()) line->setScale(room / widest);
    }
}

}  // namespace kettle
