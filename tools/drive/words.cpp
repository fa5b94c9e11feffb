/*
 * Reads a command line piece by piece from the left. `rest_` is a view of what is still unread, so
 * the line's text must outlive the Words.
 */
#include "drive/words.h"

#include <algorithm>
#include <utility>

#include "engine/io/json.h"

namespace kettle::drive {
namespace {

constexpr std::string_view kBlanks = " \t\r";

}  // namespace

std::string Words::word() {
    trim();
    if (rest_.empty()) throw std::invalid_argument("a word is missing");
    const std::string_view first = rest_.substr(0, rest_.find_first_of(kBlanks));
    rest_.remove_prefix(first.size());
    return std::string(first);
}

std::string Words::text() {
    std::string first = word();
    // Blanks inside the text are kept, those around it are not: "  a  b " gives "a  b".
    return first.append(std::exchange(rest_, {}));
}

Json Words::json() {
    std::optional<Json> value = json::decode(text());
    if (!value) throw std::invalid_argument("not JSON");
    return std::move(*value);
}

void Words::end() {
    trim();
    if (!rest_.empty()) throw std::invalid_argument("too many words");
}

void Words::trim() {
    // For a line of blanks the search gives npos, which min turns into the full length. Below,
    // npos + 1 wraps to 0 and leaves an empty view.
    rest_.remove_prefix(std::min(rest_.find_first_not_of(kBlanks), rest_.size()));
    rest_ = rest_.substr(0, rest_.find_last_not_of(kBlanks) + 1);
}

}  // namespace kettle::drive
