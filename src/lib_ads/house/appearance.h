#pragma once

#include "lib_ads/house/template_entry.h"

namespace kettle {
class Node;
}

namespace kettle::ads::house {

// Gives an object the blur, the fill effect and the `custom_params` of its item. Only display properties can
// be set; any other key is ignored.
void applyAppearance(Node& object, TemplateEntry item);

}  // namespace kettle::ads::house
