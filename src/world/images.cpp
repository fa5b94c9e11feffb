/*
 * Builds the paths of pictures and masks from short names, so that callers need not know the root
 * folder.
 */
#include "world/images.h"

#include <fmt/core.h>

#include "engine/display/quad.h"

namespace kettle {
namespace {

constexpr std::string_view IMGS = "assets/images";

}  // namespace

std::string imagePath(std::string_view file) {
    return fmt::format("{}/{}", IMGS, file);
}

std::string imagePath(std::string_view prefix, int number, std::string_view suffix) {
    // "toys/toy", 3 and "_shadow.png" become "assets/images/toys/toy3_shadow.png".
    return imagePath(fmt::format("{}{}{}", prefix, number, suffix));
}

void setMask(Quad& object, const std::string& path) {
    object.setMask(path + ".png");
}

}  // namespace kettle
