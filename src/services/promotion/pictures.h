#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/io/http.h"

// The pictures that the promotion screens fetch. The server names them and they lie beside the app's state,
// so only a plain name with a picture's extension ever counts as one.
namespace kettle::promotion {

// What follows the last slash. With `strip_hd`, the name under which the display finds a fine picture.
std::string get_file_name(std::string_view url, bool strip_hd = false);

bool isPictureStored(Engine& engine, std::string_view url);

// An address that names no picture, and an answer that is no picture that can be drawn, are failed downloads;
// the first is told inside the call.
Request downloadPicture(Owner& owner, const std::string& url, std::function<void(bool stored)> done);

}  // namespace kettle::promotion
