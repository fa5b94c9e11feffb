/*
 * Reads typed values from one template object, turning what is absent or unusable into nothing or
 * the caller's fallback. All the readers go through `operator[]`.
 */
#include "lib_ads/house/template_entry.h"

#include <algorithm>

#include "engine/io/json.h"

namespace kettle::ads::house {
namespace {

constexpr double kLargestNumber = 1e6;

}  // namespace

const Json& TemplateEntry::operator[](std::string_view key) const {
    return json::field(*value_, key);
}

bool TemplateEntry::flag(std::string_view key) const {
    return json::isSet((*this)[key]);
}

std::optional<float> TemplateEntry::number(std::string_view key) const {
    const std::optional<double> value = json::number((*this)[key]);
    if (!value) return std::nullopt;
    // Clamped before the narrowing: 1e9 becomes 1e6.
    return static_cast<float>(std::clamp(*value, -kLargestNumber, kLargestNumber));
}

std::string TemplateEntry::text(std::string_view key, std::string_view fallback) const {
    const std::optional<std::string> value = json::text((*this)[key]);
    return value && !value->empty() ? *value : std::string(fallback);
}

Color TemplateEntry::color(std::string_view key, Color fallback) const {
    const Json& list = (*this)[key];
    // Fewer than three components give the whole fallback; extra ones past the fourth are ignored.
    if (!list.is_array() || list.size() < 3) return fallback;
    const auto component = [&list](std::size_t index) {
        // The index is checked before the access, as a list of three has no fourth entry. A
        // missing or non-numeric component counts as 1, so [1, 0, 2] gives 1, 0, 1, 1.
        const std::optional<double> value = index < list.size() ? json::number(list[index]) : std::nullopt;
        return static_cast<float>(std::clamp(value.value_or(1), 0.0, 1.0));
    };
    return {component(0), component(1), component(2), component(3)};
}

}  // namespace kettle::ads::house
