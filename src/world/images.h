#pragma once

#include <string>
#include <string_view>

namespace kettle {

class Quad;

// The path of one of the game's pictures: imagePath("gui/pop_up.png").
std::string imagePath(std::string_view file);
// The same for one of a numbered series: imagePath("toys/toy", 3, "_shadow.png").
std::string imagePath(std::string_view prefix, int number, std::string_view suffix = ".png");

// The path has no extension. The mask gets the same size on coarse and on fine screens, at mask scale 1.
void setMask(Quad& object, const std::string& path);

}  // namespace kettle
