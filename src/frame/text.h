#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kettle {

// The pieces between the separators. Unlike `split` it keeps every empty piece, also the first and the last.
std::vector<std::string> my_split(std::string_view text, std::string_view separator);

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

std::string capitals(std::string text);

// The whole text when it lacks the separator.
constexpr std::string_view afterLast(std::string_view text, char separator) {
    return text.substr(text.rfind(separator) + 1);
}

}  // namespace kettle
