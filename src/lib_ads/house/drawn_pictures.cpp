/*
 * Decides which picture file each image item of a layout shows and how it is blurred. The items
 * are sorted by `z` and numbered from 1 in that order. One pass then records a picture for each
 * image whose file name can be derived, and lets later controls replace the blur of a picture
 * already recorded under the number they name.
 */
#include "lib_ads/house/drawn_pictures.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/display/textures.h"
#include "engine/io/json.h"
#include "lib_ads/house/xp_cache.h"

namespace kettle::ads::house {
namespace {

constexpr float kUsualBlur = 64;

// The blur is the display's one fill effect. By name it is asked for as
//     {"name": "gaussian_blur", "params": {"horizontal": {"size": 8}, "vertical": {"size": 2}}}
std::optional<Vec2> blurOf(TemplateEntry item) {
    // A set `blur` comes before any named effect, and its own number is the size both ways: 8
    // gives 8 by 8.
    if (item.flag("blur")) return item.pair("blur", "blur", {kUsualBlur, kUsualBlur});
    const TemplateEntry effect = item.child("effect");
    if (effect.text("name") != "gaussian_blur") return std::nullopt;
    const TemplateEntry params = effect.child("params");
    return Vec2{params.child("horizontal").number("size", kUsualBlur),
                params.child("vertical").number("size", kUsualBlur)};
}

}  // namespace

std::vector<TemplateEntry> inStackingOrder(const Json& items) {
    std::vector<TemplateEntry> sorted;
    for (const Json& item : items) {
        // Entries that are no objects drop out before the numbering, so they take up no place.
        if (item.is_object()) sorted.emplace_back(item);
    }
    // An item without `z` counts as 1 and so comes after one with 0.
    std::ranges::stable_sort(sorted, {}, [](TemplateEntry item) { return item.number("z", 1); });
    return sorted;
}

std::optional<int> controlledPlace(TemplateEntry control) {
    if (control.text("type") != "control" || control.text("object") != "items") return std::nullopt;
    const std::string id = control.text("object_id");
    int place = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), place);
    // The number must be written exactly as it prints: "7" passes, while "07", "7x" and an empty
    // text do not.
    if (error != std::errc() || end != id.data() + id.size() || std::to_string(place) != id)
        return std::nullopt;
    return place;
}

// A control reaches only an image made before it.
std::map<int, DrawnPicture> drawnPictures(TemplateEntry layout, TemplateEntry creative,
                                          std::string_view imageSuffix) {
    std::map<int, DrawnPicture> drawn;
    int place = 0;
    for (const TemplateEntry item : inStackingOrder(layout["items"])) {
        // Counted before anything is skipped, so texts, controls and images without a picture use
        // up places too.
        ++place;
        const std::string type = item.text("type", "image");
        if (type == "image") {
            const std::optional<CachedPicture> picture =
                cachedPicture(creative.child("assets").text(item.text("asset")), imageSuffix);
            if (!picture) continue;
            drawn[place] = {picture->file, picture->fine ? kFinePixelsPerUnit : 1,
                            blurOf(item).value_or(Vec2{})};
        } else if (const std::optional<int> target = controlledPlace(item)) {
            const auto found = drawn.find(*target);
            const std::optional<Vec2> blur = blurOf(item);
            // The last blur wins: an image at place 1 with blur 8 ends with 4 if a control at
            // place 2 names "1" and blur 4. A control without a blur changes nothing.
            if (found != drawn.end() && blur) found->second.blur = *blur;
        }
    }
    return drawn;
}

}  // namespace kettle::ads::house
