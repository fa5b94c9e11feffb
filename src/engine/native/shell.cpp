/*
 * Lets through to `open` only addresses that parse and are either web addresses or of a listed
 * store scheme.
 */
#include "engine/native/shell.h"

#include <algorithm>
#include <array>

#include "engine/io/address.h"

namespace kettle {
namespace {

constexpr std::array kStoreSchemes{"market", "itms", "itms-apps", "amzn", "ms-windows-store"};

}  // namespace

bool Shell::openUrl(const std::string& url) {
    const std::optional<Address> address = Address::parse(url);
    if (!address) return false;
    const bool isStore = std::ranges::find(kStoreSchemes, address->scheme) != kStoreSchemes.end();
    // A "tel:" address, for one, answers false without reaching `open`.
    return (address->isWeb() || isStore) && open(url);
}

}  // namespace kettle
