#pragma once

#include <string>

#include "lib_ads/house/template_entry.h"

namespace kettle {
class Group;
class Object;
struct Frame;
}  // namespace kettle

namespace kettle::ads::house {

// Five stars and the number of users, side by side on one baseline. The template's item gives the measures,
// and the creative the values and which of the two show.
Object& new_rating_badge(Frame& frame, Group& parent, TemplateEntry item, TemplateEntry creative);

// 1234567.5 reads "1 234 567.5".
std::string format_thousands(double number);

}  // namespace kettle::ads::house
