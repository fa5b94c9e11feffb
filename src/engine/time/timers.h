#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/time/timer.h"

namespace kettle {

class Engine;
class Owner;

// Fires timers in order of due time, never in the step that started them.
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
};

}  // namespace kettle
