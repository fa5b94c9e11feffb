#pragma once

#include <nlohmann/json_fwd.hpp>

namespace kettle {

using Json = nlohmann::json;

}  // namespace kettle
