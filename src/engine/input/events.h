#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/geometry.h"

namespace kettle {

class Node;

// One event of the finger, in content coordinates.
struct Touch {
    enum class Phase { Began, Moved, Ended, Cancelled };

    Phase phase = Phase::Began;
    Vec2 position;
    Vec2 start;              // where this touch began
    Node* target = nullptr;  // the node whose listener is called
    int id = 0;              // shared by the events of one touch, and new with each touch

    [[nodiscard]] bool began() const { return phase == Phase::Began; }
    [[nodiscard]] bool moved() const { return phase == Phase::Moved; }
    [[nodiscard]] bool ended() const { return phase == Phase::Ended; }
    [[nodiscard]] bool cancelled() const { return phase == Phase::Cancelled; }
    // Ended or cancelled.
    [[nodiscard]] bool over() const { return ended() || cancelled(); }
};

struct Key {
    enum class Phase { Down, Up };

    Phase phase = Phase::Down;
    std::string keyName;  // "back", "deleteBack", "q"

    [[nodiscard]] bool down() const { return phase == Phase::Down; }
};

using TouchHandler = std::function<bool(const Touch&)>;
using KeyHandler = std::function<bool(const Key&)>;

enum class SystemEvent { Start, Suspend, Resume, Exit };

// "applicationStart" and so on.
std::string_view nameOf(SystemEvent event);
std::optional<SystemEvent> systemEventNamed(std::string_view name);

}  // namespace kettle
