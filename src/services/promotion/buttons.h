#pragma once

#include <functional>

#include "frame/lib_object.h"

// How the buttons of the promotion screens feel.
namespace kettle::promotion {

// Runs the action when a touch that began on the face is lifted or cancelled inside it. Every touch on the
// face is consumed, also while it is not enabled.
void onPress(Node& face, std::function<bool()> enabled, Callback action);

// The click and a bounce; the callback follows the bounce.
void answerPress(Frame& frame, Node& node, UiEffects::Bounce bounce, Callback callback = {});
// Its widths are multiples of `xScale`, so that a mirrored or pulsing node goes on from where it is.
UiEffects::Bounce shortBounce(float xScale = 1);

// A button on one of the game's screens that the remote configuration brings in and takes away, and that
// opens a promotion screen.
class PromotionButton : public Object {
protected:
    explicit PromotionButton(Frame& frame);

    // On a press of that face the whole button bounces, deaf to touches, and then acts.
    void actOnPress(Node& face, UiEffects::Bounce bounce, Callback action);
    void popIn();
    void shrinkAway();

    virtual void remote_config_event() = 0;

private:
    [[nodiscard]] bool enabled();
};

}  // namespace kettle::promotion
