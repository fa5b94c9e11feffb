/*
 * Checks the arguments against the known options in one pass and keeps the given ones in their
 * order, which the lookups then filter by name. A switch is kept with an empty value, so it still
 * counts as given.
 */
#include "desktop/command_line.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>

namespace kettle::desktop {

// Only views of the option table are kept, so the table must outlive this object.
CommandLine::CommandLine(std::span<const Option> known, int argc, const char* const* argv) : known_(known) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        const auto option = std::ranges::find(known, name, &Option::name);
        if (option == known.end())
            throw std::invalid_argument(fmt::format("unknown option: {} (try --help)", name));
        if (option->value.empty()) {
            given_.emplace_back(option->name, "");
        } else if (++i < argc) {
            // The next argument is taken whatever it looks like: after an option that needs a
            // value, even "--help" becomes that value.
            given_.emplace_back(option->name, argv[i]);
        } else {
            throw std::invalid_argument(fmt::format("{} must be followed by {}", name, option->value));
        }
    }
}

std::optional<std::string> CommandLine::value(std::string_view name) const {
    const auto all = values(name);
    return all.empty() ? std::nullopt : std::optional(all.back());
}

std::vector<std::string> CommandLine::values(std::string_view name) const {
    std::vector<std::string> all;
    for (const auto& [option, value] : given_) {
        if (option == name) all.push_back(value);
    }
    return all;
}

std::string CommandLine::help() const {
    std::string text;
    for (const Option& option : known_) {
        text += fmt::format("  {:<20} {}\n", fmt::format("{} {}", option.name, option.value), option.help);
    }
    return text;
}

}  // namespace kettle::desktop
