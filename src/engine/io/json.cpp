/*
 * Decodes text in two passes: the first blanks trailing commas and bounds the nesting, the second
 * is the library's strict parser, which judges everything else. The other functions look into a
 * decoded value and answer a wrong type with null or nothing, so callers can chain them without
 * checking types first.
 */
#include "engine/io/json.h"

#include <charconv>
#include <cmath>

#include <fmt/core.h>

namespace kettle::json {
namespace {

// Copying, comparing and writing a value all recurse once for each level.
constexpr int kMaxDepth = 128;
constexpr std::string_view kSpace = " \t\r\n";

// The text with its trailing commas blanked, or nothing when it nests too deeply.
std::optional<std::string> strictForm(std::string_view text) {
    std::string strict(text);
    int depth = 0;
    char previous = ' ';
    char* trailingComma = nullptr;
    for (std::size_t i = 0; i < strict.size(); ++i) {
        const char c = strict[i];
        // Space leaves `previous` and `trailingComma` alone, so the comma in "[1, ]" is still
        // known at the bracket.
        if (kSpace.find(c) != std::string_view::npos) continue;
        if (c == '"') {
            // Skips the whole text, so that brackets and commas in it don't count; the character
            // after a backslash is passed over, or \" would end it early.
            while (++i < strict.size() && strict[i] != '"') {
                if (strict[i] == '\\') ++i;
            }
        } else if (c == '{' || c == '[') {
            if (++depth > kMaxDepth) return std::nullopt;
        } else if (c == '}' || c == ']') {
            --depth;
            if (trailingComma != nullptr) *trailingComma = ' ';
        }
        // A comma right after an opening bracket is not remembered, so "[,]" stays a fault. In
        // "[1,,]" only the second comma is blanked, and the parser refuses the first.
        trailingComma = c == ',' && previous != '{' && previous != '[' ? &strict[i] : nullptr;
        previous = c;
    }
    return strict;
}

std::optional<double> readNumber(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return std::nullopt;
    const char* end = text.data() + text.find_last_not_of(kSpace) + 1;
    double value = 0;
    const auto result = std::from_chars(text.data() + first, end, value);
    // The number must reach `end`: " 12 " gives 12, "12px" nothing.
    return result.ec == std::errc() && result.ptr == end ? std::optional(value) : std::nullopt;
}

}  // namespace

std::optional<Json> decode(std::string_view text) {
    // The parser would take a zero byte for the end and overlook what follows it.
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    const std::optional<std::string> strict = strictForm(text);
    if (!strict) return std::nullopt;
    Json value = Json::parse(*strict, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    return std::make_optional(std::move(value));
}

std::string encode(const Json& value) {
    return value.dump(-1, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

// The result refers into `object` or to a shared null, so it must not outlive `object`.
const Json& field(const Json& object, std::string_view key) {
    static const Json kNull;
    const auto found = object.find(key);
    return found != object.end() ? *found : kNull;
}

bool isSet(const Json& value) {
    return value.is_boolean() ? value.get<bool>() : !value.is_null();
}

std::optional<double> number(const Json& value) {
    std::optional<double> result;
    if (value.is_number()) result = value.get<double>();
    if (value.is_string()) result = readNumber(value.get_ref<const std::string&>());
    // `from_chars` also reads "inf" and "nan", which are dropped here.
    return result && std::isfinite(*result) ? result : std::nullopt;
}

std::optional<std::string> text(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_float()) return fmt::format("{}", value.get<double>());
    // Whole numbers don't pass through a double, which would turn 9007199254740993 into
    // 9007199254740992.
    if (value.is_number()) return encode(value);
    return std::nullopt;
}

std::string textForm(const Json& value) {
    if (std::optional<std::string> plain = text(value)) return *plain;
    return value.is_null() ? "nil" : encode(value);
}

}  // namespace kettle::json
