#include "services/promotion/pictures.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/owner.h"
#include "engine/display/display.h"
#include "engine/display/textures.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "frame/text.h"

namespace kettle::promotion {
namespace {

constexpr std::array kPictureExtensions{".png", ".jpg", ".jpeg"};

bool isPictureName(std::string name) {
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    return isPlainFileName(name) && std::ranges::any_of(kPictureExtensions, [&](const char* ending) {
               return name.ends_with(ending);
           });
}

}  // namespace

std::string get_file_name(std::string_view url, bool strip_hd) {
    const std::string_view name = afterLast(url, '/');
    return strip_hd ? replaceAll(name, "-hd.png", ".png") : std::string(name);
}

bool isPictureStored(Engine& engine, std::string_view url) {
    const std::string name = get_file_name(url);
    return isPictureName(name) && engine.files().exists(name);
}

Request downloadPicture(Owner& owner, const std::string& url, std::function<void(bool)> done) {
    std::string name = get_file_name(url);
    if (!isPictureName(name)) {
        done(false);
        return {};
    }
    return owner.engine().display().textures().download(
        owner, {.url = url, .fileName = std::move(name)},
        [done = std::move(done)](const HttpResponse& response) { done(response.succeeded()); });
}

}  // namespace kettle::promotion
