#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/http.h"

namespace kettle {
class Image;
class Node;
}  // namespace kettle

// The pictures that the promotion screens fetch. The server names them and they lie beside the app's state,
// so only a plain name with a picture's extension ever counts as one.
namespace kettle::promotion {

// What follows the last slash. With `strip_hd`, the name under which the display finds a fine picture.
std::string get_file_name(std::string_view url, bool strip_hd = false);

// Fetched from `url` into the file that the url's last segment names, and shown by the name `shownAs`, which
// the display may lead to the fine file.
struct StoredPicture {
    std::string url;
    std::string shownAs;
};

// Answers, in a later step, whether each is there: whether what would be drawn for it can be drawn.
Request isPictureStored(Owner& owner, const std::vector<StoredPicture>& pictures,
                        std::function<void(std::vector<bool> stored)> done);

// An address that names no picture, and an answer that is no picture that can be drawn or that leaves another
// file drawn for it, are failed downloads; the first is told inside the call.
Request downloadPicture(Owner& owner, const StoredPicture& picture, std::function<void(bool stored)> done);

// While the picture is being unpacked, what `makeStandIn` makes stands in its place, as in a list that is
// still loading; it goes in the step that the picture is there. Nothing is made for a picture that is there
// already.
void standInWhileUnpacking(Image& picture, const std::function<Node&()>& makeStandIn);

}  // namespace kettle::promotion
