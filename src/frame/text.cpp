/*
 * Splits, replaces and capitalises text, with replacement built on splitting.
 */
#include "frame/text.h"

#include <cctype>

#include <fmt/format.h>

namespace kettle {

// The separator must not be empty: it would match at 0 and the text would never get shorter.
std::vector<std::string> my_split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    for (auto end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    return fmt::to_string(fmt::join(my_split(text, from), to));
}

std::string capitals(std::string text) {
    // `toupper` is undefined for negative values, which a plain char can hold.
    for (char& letter : text) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return text;
}

}  // namespace kettle
