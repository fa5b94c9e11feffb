#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/display/picture.h"
#include "lib_ads/house/template_entry.h"

namespace kettle::ads::house {

// A picture as a creative's view draws it, and so as it is unpacked for the view beforehand.
struct DrawnPicture {
    std::string file;  // in the documents directory, exactly
    float pixelsPerUnit = 1;
    Vec2 blur;  // across and down, in content units

    friend bool operator==(const DrawnPicture&, const DrawnPicture&) = default;
};

// The pictures unpacked for a creative's view, which draws these and no others.
using PreparedPictures = std::vector<std::pair<DrawnPicture, PictureRef>>;

// The items of a layout in the order in which the view stacks and makes them. Of equal `z`, the entries of a
// list keep their order and those of an object go by their keys.
std::vector<TemplateEntry> inStackingOrder(const Json& items);

// The place of the item that a control acts on, when it acts on one of the layout's items rather than on a
// group or a layer: the view keeps each item under its place in that order.
std::optional<int> controlledPlace(TemplateEntry control);

// The picture that the view draws for each of the layout's image items, by the item's place in that order
// (from 1): from the very file that the loader fetched for it, blurred as the last of the item itself and
// the controls over it that name a blur asks.
std::map<int, DrawnPicture> drawnPictures(TemplateEntry layout, TemplateEntry creative,
                                          std::string_view imageSuffix);

}  // namespace kettle::ads::house
