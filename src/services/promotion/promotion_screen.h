#pragma once

#include <string>

#include "frame/lib_object.h"
#include "frame/lock.h"

namespace kettle::promotion {

// What the carousel and the grid share: they fade in over everything, take the back key for themselves, and
// lead to a store only through the parental gate.
class PromotionScreen : public Object {
protected:
    PromotionScreen(Frame& frame, Logger log);

    // False while it fades in or out, and while it answers a press.
    [[nodiscard]] bool enabled() const { return state_ == State::Open; }

    // Nothing behind that node reacts any more.
    void swallowTouches(Node& backdrop);
    void closeOnPress(Node& button, UiEffects::Bounce bounce);
    // The screen hears no touch until the node has bounced. A screen that closes meanwhile drops the action.
    void answerPressAlone(Node& node, UiEffects::Bounce bounce, Callback action);
    void openBehindGate(std::optional<std::string> url);

    const Box view_;
    const Logger log_;

private:
    enum class State { Opening, Open, Answering, Closing };

    void fadeOut();

    State state_ = State::Opening;
    Lock::Guard keysClaimed_;
};

}  // namespace kettle::promotion
