#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kettle::desktop {

// A program's options, checked against those that it knows.
class CommandLine {
public:
    struct Option {
        std::string_view name;   // with its dashes
        std::string_view value;  // what follows it, as the help calls it; empty for a switch
        std::string_view help;
    };

    // Throws std::invalid_argument for an unknown option or a missing value.
    CommandLine(std::span<const Option> known, int argc, const char* const* argv);

    [[nodiscard]] bool has(std::string_view name) const { return !values(name).empty(); }
    // The last one given.
    [[nodiscard]] std::optional<std::string> value(std::string_view name) const;
    [[nodiscard]] std::vector<std::string> values(std::string_view name) const;

    // A line for each known option.
    [[nodiscard]] std::string help() const;

private:
    std::span<const Option> known_;
    std::vector<std::pair<std::string_view, std::string>> given_;
};

}  // namespace kettle::desktop
