#pragma once

#include <cstdint>
#include <vector>

#include "engine/io/json_fwd.h"

// What the files of the two promotion lists have in common.
namespace kettle::promotion {

// The elements of an array, or the members "1" to "n" of an object, which is how a list is stored beside
// named keys. Anything else has no entries.
std::vector<Json> entriesOf(const Json& list);

// Whether a list is a day old. Both are epoch seconds.
constexpr bool isRefreshDue(double last_update, std::int64_t now) {
    constexpr double kRefreshPeriod = 86400;
    return last_update + kRefreshPeriod <= static_cast<double>(now);
}

}  // namespace kettle::promotion
