#pragma once

#include "lib_ads/house/template_entry.h"

namespace kettle {
class Node;
}

namespace kettle::ads::house {

// Gives an object the `custom_params` of its item. Only display properties can be set; any other key is
// ignored. A picture's blur is its own, given when it is made (drawn_pictures.h); a rectangle has one colour,
// which no blur changes.
void applyAppearance(Node& object, TemplateEntry item);

}  // namespace kettle::ads::house
