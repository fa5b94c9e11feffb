#pragma once

#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/io/json_fwd.h"

namespace kettle::drive {

// Throws std::invalid_argument unless all of the text is a number within the bounds.
template <class Number>
Number numberFrom(std::string_view text, Number low, Number high) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size() || !(number >= low && number <= high)) {
        throw std::invalid_argument("not a number that will do here: " + std::string(text));
    }
    return number;
}

// A command line, read from the left. Whatever is missing, malformed or left over throws
// std::invalid_argument.
class Words {
public:
    explicit Words(std::string_view line) : rest_(line) {}

    std::string word();
    template <class Number>
    Number number(Number low, Number high) {
        return numberFrom(word(), low, high);
    }
    // These take all that remains.
    std::string text();
    Json json();
    void end();

private:
    void trim();

    std::string_view rest_;
};

}  // namespace kettle::drive
