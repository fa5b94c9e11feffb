#pragma once

#include "engine/core/owner.h"

namespace kettle {

struct Frame;

// Asks the parent to rate the game, at most once in some days and never again after a yes.
class Rating {
public:
    explicit Rating(Frame& frame);

    // Shows the alert when it is armed, switched on and due; answers whether it did.
    bool rateDialog();

    // It is armed.
    bool showRateDialog = false;

private:
    bool firstDayHasJustPassed();
    void ask();

    Frame& frame_;
    Owner owner_;
};

}  // namespace kettle
