#pragma once

#include "engine/display/group.h"

namespace kettle {

// One screen of the app, and its view. Its constructor is the "create" event and `finalize` the "destroy"
// event.
class Scene : public Group {
public:
    enum class Phase { Will, Did };

    using Group::Group;

    virtual void show(Phase /*phase*/) {}
    virtual void hide(Phase /*phase*/) {}
};

}  // namespace kettle
