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

Request isPictureStored(Owner& owner, const std::vector<StoredPicture>& pictures,
                        std::function<void(std::vector<bool>)> done) {
    std::vector<bool> named;
    std::vector<std::string> shown;
    for (const StoredPicture& picture : pictures) {
        named.push_back(isPictureName(get_file_name(picture.url)) && isPictureName(picture.shownAs));
        shown.push_back(picture.shownAs);
    }
    return owner.engine().display().textures().checkDrawable(
        owner, std::move(shown),
        [named = std::move(named), done = std::move(done)](std::vector<bool> drawable) {
            for (std::size_t i = 0; i < drawable.size(); ++i) drawable[i] = drawable[i] && named[i];
            done(std::move(drawable));
        });
}

Request downloadPicture(Owner& owner, const StoredPicture& picture, std::function<void(bool)> done) {
    std::string name = get_file_name(picture.url);
    if (!isPictureName(name)) {
        done(false);
        return {};
    }
    return owner.engine().display().textures().download(
        owner, {.url = picture.url, .fileName = std::move(name)}, picture.shownAs,
        [done = std::move(done)](const HttpResponse& response) { done(response.succeeded()); });
}

}  // namespace kettle::promotion
