/*
 * Puts a black screen on the stage and takes it away again. The screen also closes itself, after
 * two seconds, on a touch, or when an ad reports its end.
 */
#include "lib_ads/manager/ad_loading_screen.h"

#include "engine/display/display.h"
#include "engine/display/shapes.h"
#include "frame/frame.h"
#include "frame/lib_object.h"
#include "lib_ads/ad_event.h"
#include "lib_ads/manager/mediation.h"

namespace kettle::ads {
namespace {

constexpr Duration kClosableAfter = 500ms;
constexpr Duration kClosesAfter = 2000ms;

class BlackScreen : public Object {
public:
    explicit BlackScreen(Frame& frame) : Object(frame) {
        moveTo(frame.screen.centre());
        items.set("bg", add<Rect>({.size = frame.screen.actualSize(), .fill = kBlack}));

        after(kClosableAfter, [this] { can_close_ = true; }).tagged("add_touch");
        after(kClosesAfter, [this] { destroy(); }).tagged("auto_close");
        onTouch(*this, [this](const Touch& touch) {
            // A touch in the first 500 ms is swallowed without closing the screen, as are the
            // later phases of any touch.
            if (touch.began() && can_close_) destroy();
            return true;
        });
        onEvent(kInterstitialClose, [this](const Json&) { destroy(); });
        onEvent(kRewardedVideoEvent, [this](const Json& event) {
            if (json::field(event, "action") == nameOf(Action::PlaybackEnded)) destroy();
        });
    }

private:
    bool can_close_ = false;
};

}  // namespace

void AdLoadingScreen::show_ad_loading_screen(bool on, bool force) {
    Frame& frame = mediation_.frame;
    // Applies to hiding too: with the setting off, a forced screen needs force again to be taken
    // down early.
    if (!frame.nilopa_settings.show_ad_loading_screen && !force) {
        mediation_.log("ad_loading_screen disabled");
        return;
    }
    // Removing the old screen first means that showing twice leaves one screen, not two.
    screen_.remove();
    if (on) screen_ = frame.engine.display().stage().add<BlackScreen>(frame);
}

}  // namespace kettle::ads
