#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/geometry.h"
#include "engine/io/json_fwd.h"

namespace kettle::ads::house {

// Reads one object of a layout template. The server may send anything: a value of the wrong type counts as
// absent, and numbers are kept in a range in which arithmetic on them stays finite.
class TemplateEntry {
public:
    // The value must outlive the entry.
    explicit TemplateEntry(const Json& value) : value_(&value) {}

    [[nodiscard]] const Json& operator[](std::string_view key) const;
    [[nodiscard]] TemplateEntry child(std::string_view key) const { return TemplateEntry((*this)[key]); }

    [[nodiscard]] bool flag(std::string_view key) const;
    [[nodiscard]] std::optional<float> number(std::string_view key) const;
    [[nodiscard]] float number(std::string_view key, float fallback) const {
        return number(key).value_or(fallback);
    }
    [[nodiscard]] Vec2 pair(std::string_view xKey, std::string_view yKey, Vec2 fallback = {}) const {
        return {number(xKey, fallback.x), number(yKey, fallback.y)};
    }
    // Also for an empty text there is the fallback.
    [[nodiscard]] std::string text(std::string_view key, std::string_view fallback = "") const;
    // From a list of three or four components.
    [[nodiscard]] Color color(std::string_view key, Color fallback) const;

private:
    const Json* value_;
};

}  // namespace kettle::ads::house
