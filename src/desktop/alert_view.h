#pragma once

#include "engine/core/owner.h"

namespace kettle {
class Group;
}

namespace kettle::desktop {

// Draws the open alert above the game and answers it by touch. The back key dismisses it.
class AlertView : private Owner {
public:
    explicit AlertView(Engine& engine);
    ~AlertView() override;

private:
    void refresh();

    Handle<Group> dialog_;
};

}  // namespace kettle::desktop
