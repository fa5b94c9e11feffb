#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kettle {

// The start of an address of the form "scheme://authority/…".
struct Address {
    std::string scheme;     // in lower case
    std::string authority;  // the host, with its port if it has one

    // Nothing for another form, for an empty host and for a control character anywhere.
    static std::optional<Address> parse(std::string_view url);

    [[nodiscard]] bool isWeb() const { return scheme == "http" || scheme == "https"; }
};

}  // namespace kettle
