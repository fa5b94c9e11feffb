/*
 * Builds the badge with an app's rating and user count from images and a bitmap text. `Measures`
 * reads the geometry from the template item, with defaults for what is missing. The two halves are
 * then added independently, each only if the creative has its value and asks to show it. Parts are
 * registered by name in the badge's `items`.
 */
#include "lib_ads/house/rating_badge.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/display/bitmap_text.h"
#include "engine/display/image.h"
#include "engine/io/json.h"
#include "frame/lib_object.h"
#include "frame/sheet.h"

namespace kettle::ads::house {
namespace {

constexpr const char* kStarSheet = "lib_ads/lib_ads_nilopa/star_rate.png";
constexpr const char* kPersonIcon = "lib_ads/lib_ads_nilopa/person_icon.png";
constexpr const char* kFont = "lib_ads/lib_ads_nilopa/open_sans_regular_64.fnt";

constexpr int kStars = 5;
constexpr int kTenths = 10;  // the sheet has a frame for each, from empty to full
constexpr float kFrameSide = 20;
constexpr float kStarSide = 16;  // the frame without its margins
constexpr Vec2 kIconSize{11, 11};

// The badge's measures; those named min and max count from its left edge.
struct Measures {
    // The badge is centred across its origin: the usual width of 205 puts the left edge at -102.5.
    explicit Measures(TemplateEntry item)
        : left(-item.number("item_width", 205) / 2),
          stars_min_x(item.number("stars_min_x", 7)),
          stars_max_x(item.number("stars_max_x", 74)),
          stars_scale(item.number("stars_scale", 0.695F)),
          text_min_x(item.number("text_min_x", 81)),
          text_offset(item.pair("text_offset_x", "text_offset_y", {14, 3})),
          font_size(item.number("font_size", 15)),
          font_color(item.color("font_color", Color::bytes(191, 191, 191))) {}

    float left;
    float stars_min_x;
    float stars_max_x;
    float stars_scale;
    float text_min_x;
    Vec2 text_offset;
    float font_size;
    Color font_color;
};

// With the usual measures a star is 16 * 0.695 = 11.12 wide and the span is 74 - 7 = 67, which
// leaves gaps of (67 - 55.6) / 4 = 2.85.
void addStars(Object& badge, const Measures& measures, double rating) {
    const float side = kStarSide * measures.stars_scale;
    const float span = measures.stars_max_x - measures.stars_min_x;
    // Stars too wide for the span touch each other and run past its end rather than overlap.
    const float gap = std::max(0.0F, (span - kStars * side) / (kStars - 1));
    // The rating is clamped to 0 to 5 first, then rounded to tenths, so 3.7 becomes 37.
    const auto tenths = static_cast<int>(std::lround(std::clamp<double>(rating, 0, kStars) * kTenths));
    // One frame more than there are tenths, since both empty and full have one.
    const std::vector<Box> frames = gridOfFrames(kFrameSide, 1, kTenths + 1);

    // Half a star above zero, so that the stars stand on the baseline the icon and text are placed
    // from.
    Vec2 centre{measures.left + measures.stars_min_x + side / 2, -side / 2};
    for (int star = 0; star < kStars; ++star) {
        // Of 37 tenths the first three stars get 10 each, the fourth 7 and the fifth 0.
        const auto filled = static_cast<std::size_t>(std::clamp(tenths - star * kTenths, 0, kTenths));
        badge.items.set(fmt::format("star_{}", star + 1),
                        badge.add<Image>({.file = kStarSheet,
                                          .size = Vec2{kFrameSide, kFrameSide} * measures.stars_scale,
                                          .at = centre,
                                          .frame = frames[filled]}));
        centre.x += side + gap;
    }
}

void addUsers(Object& badge, const Measures& measures, double users) {
    const Vec2 corner{measures.left + measures.text_min_x, 0};
    badge.items.set(
        "users_icon",
        badge.add<Image>(
            {.file = kPersonIcon, .size = kIconSize, .at = corner, .anchor = anchor::kBottomLeft}));
    badge.items.set("users_cnt", badge.add<BitmapText>({.text = format_thousands(users),
                                                        .font = kFont,
                                                        .fontSize = measures.font_size,
                                                        .at = corner + measures.text_offset,
                                                        .anchor = anchor::kBottomLeft,
                                                        .fill = measures.font_color}));
}

}  // namespace

// The badge is returned even when neither half shows; it is then empty.
Object& new_rating_badge(Frame& frame, Group& parent, TemplateEntry item, TemplateEntry creative) {
    Object& badge = new_object(frame, parent);
    const Measures measures(item);
    const std::optional<double> rating = json::number(creative["rating_value"]);
    const std::optional<double> users = json::number(creative["users_value"]);
    if (rating && creative.flag("rating_show")) addStars(badge, measures, *rating);
    if (users && creative.flag("users_show")) addUsers(badge, measures, *users);
    return badge;
}

std::string format_thousands(double number) {
    constexpr std::size_t kGroup = 3;
    std::string text = fmt::format("{}", number);
    const std::size_t first = text.starts_with('-') ? 1 : 0;
    // The end of the whole part. When the text is all digits the search finds nothing, and `min`
    // turns that into the text's length.
    std::size_t end = std::min(text.find_first_not_of("0123456789", first), text.size());
    // Working from the right keeps the positions still to come valid. "1234567.5" has its end at
    // 7, and spaces go in at 4 and then 1. The strict comparison keeps "123" and "-123" from
    // getting a space in front.
    while (end > first + kGroup) {
        end -= kGroup;
        text.insert(end, 1, ' ');
    }
    return text;
}

}  // namespace kettle::ads::house
