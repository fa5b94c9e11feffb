#pragma once

namespace kettle {

enum class Font {
    System,      // Open Sans
    SystemBold,  // Open Sans Bold
    Rounded,     // Quicksand Bold
};

enum class TextAlign { Left, Centre, Right };

}  // namespace kettle
