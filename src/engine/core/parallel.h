#pragma once

#include <cstddef>
#include <functional>

namespace kettle {

// Runs `job(0)` to `job(count - 1)` spread over the machine's cores, and returns when all have ended.
// The jobs must share nothing that they change. An exception from one is thrown again here.
void runSideBySide(std::size_t count, const std::function<void(std::size_t)>& job);

}  // namespace kettle
