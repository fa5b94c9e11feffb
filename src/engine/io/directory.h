#pragma once

namespace kettle {

// The two places that the app's files live in: what it ships with, and what it writes.
enum class Directory { Resources, Documents };

}  // namespace kettle
