#pragma once

#include <optional>

#include "engine/display/group.h"

namespace kettle {

// The bursts of rings on one liquid surface. Its vessel holds it as a member.
class Ripples {
public:
    struct Burst {
        Handle<Group> parent;
        std::optional<int> place;  // default: on top
        Vec2 at;
        float reach = 1;  // a part of the rings' full width
        Callback then;    // the last ring has gone
    };

    // No burst starts while `limit` rings are spreading or still to come.
    explicit Ripples(int limit) : limit_(limit) {}

    [[nodiscard]] bool ready() const { return outstanding_ < limit_; }
    // Does nothing unless it is ready. The burst's parent must be the vessel or lie in it.
    void start(const Burst& burst);

private:
    void addRing(const Burst& burst, int number);

    int limit_;
    int outstanding_ = 0;
};

}  // namespace kettle
