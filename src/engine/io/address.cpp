/*
 * Splits the scheme and the authority off a URL and gives nothing when the form does not fit.
 */
#include "engine/io/address.h"

#include <algorithm>

#include "engine/io/ascii.h"

namespace kettle {

std::optional<Address> Address::parse(std::string_view url) {
    constexpr std::string_view kSeparator = "://";
    const std::size_t schemeEnd = url.find(kSeparator);
    if (schemeEnd == std::string_view::npos || std::ranges::any_of(url, ascii::isControl))
        return std::nullopt;
    const std::string_view rest = url.substr(schemeEnd + kSeparator.size());
    // Of "host:80/x" this keeps "host:80"; when none of these characters follows, npos makes
    // substr take the whole rest.
    const std::string_view authority = rest.substr(0, rest.find_first_of("/\\?#"));
    if (authority.empty() || authority.front() == ':') return std::nullopt;
    return Address{ascii::lowerCase(url.substr(0, schemeEnd)), std::string(authority)};
}

}  // namespace kettle
