#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/io/json_fwd.h"
#include "engine/time/duration.h"

namespace kettle {
class Display;
}

namespace kettle::promotion {

struct RemotePicture {
    std::string url;
    Vec2 size;
};

// One app of the creatives list, with the pictures that suit this screen.
struct PromotedApp {
    std::string app_sku;
    std::string app_name;
    std::optional<std::string> app_url;
    double position = 0;
    Duration display_time;
    RemotePicture icon;
    RemotePicture creative;
};

// Nothing for an entry without a position, an icon or a creative for this screen.
std::optional<PromotedApp> readPromotedApp(const Json& entry, const Display& display);

// The entries of `assets_data` that can be shown here, by ascending position.
std::vector<Json> showableEntries(const Json& list, const Display& display);
std::vector<PromotedApp> promotedApps(const Json& list, const Display& display);

// Whether a refresh has brought nothing new. Keys that only a new entry has do not count.
bool isSameList(const Json& known, const Json& fresh);

}  // namespace kettle::promotion
