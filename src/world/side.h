#pragma once

namespace kettle {

enum class Side { Left, Right };

}  // namespace kettle
