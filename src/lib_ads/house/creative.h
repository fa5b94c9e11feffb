#pragma once

#include <optional>
#include <string>

#include "engine/io/json.h"
#include "lib_ads/house/drawn_pictures.h"
#include "lib_ads/house/xp_cache.h"

namespace kettle::ads::house {

// One serving of a house ad, as the server has answered it.
struct Creative {
    Json request_id;
    Json creative_data;         // the answer's `assets`
    Json template_data;         // once it has loaded, the layout template that its pictures were prepared for
    PreparedPictures pictures;  // and those that its view draws

    [[nodiscard]] const Json& field(std::string_view key) const { return json::field(creative_data, key); }
    [[nodiscard]] std::string templateName() const { return json::text(field("template")).value_or(""); }
    // Nothing when it names no template, or one that is no plain file name.
    [[nodiscard]] std::optional<std::string> templateFile() const { return cachePath(templateName()); }
};

}  // namespace kettle::ads::house
