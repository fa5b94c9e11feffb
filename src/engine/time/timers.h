#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/time/timer.h"

namespace kettle {

class Engine;
class Owner;

// Fires timers in order of due time, in the first step after the moment that started them: for a timer
// started by another's firing or by a tween's completion, that is the moment at which they fell due, which
// may lie before the present step.
class Timers {
public:
    struct Status {
        std::string tag;
        Duration interval;
        Duration remaining;
        std::optional<int> firingsLeft;
        bool paused;
    };

    explicit Timers(Engine& engine) : engine_(engine) {}

    Timer start(Owner& owner, Duration interval, Callback action, std::optional<int> count);
    void step();

    std::vector<Status> list();

private:
    struct Entry;

    Engine& engine_;
    TaskList<Entry> entries_;
    bool firing_ = false;  // in a timer's callback
};

}  // namespace kettle
