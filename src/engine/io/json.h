#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/io/json_fwd.h"

// Reading and writing JSON, and looking into values that come from outside. Nothing here throws.
namespace kettle::json {

// Also takes a comma before a closing brace or bracket. Nothing for any other fault, or for a value nested
// so deeply that walking it would be unsafe.
std::optional<Json> decode(std::string_view text);
// Bytes that are not UTF-8 are replaced.
std::string encode(const Json& value);

// The member, or null when the value is no object or has no such member.
const Json& field(const Json& object, std::string_view key);
// Anything but null and false counts as set, also 0 and the empty text.
bool isSet(const Json& value);
// A finite number, or a text that reads as one.
std::optional<double> number(const Json& value);
// A text as it is, a number in its shortest form (3, not 3.0); nothing for the other types.
std::optional<std::string> text(const Json& value);
// Any value as a log line or a query shows it: like `text`, else "nil", "true", "false" or its JSON.
std::string textForm(const Json& value);

}  // namespace kettle::json
