#pragma once

#include <string_view>

#include "engine/core/task.h"
#include "engine/time/duration.h"

namespace kettle {

// A handle to a timer. During its last firing it is already false.
class Timer : public TaskHandle {
public:
    using TaskHandle::TaskHandle;

    // Lets its owner's `cancelTimers(tag)` find it.
    Timer tagged(std::string_view tag) const;  // NOLINT(modernize-use-nodiscard)
};

}  // namespace kettle
