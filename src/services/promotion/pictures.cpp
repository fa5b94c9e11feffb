/*
 * Turns picture addresses into local file names, asks the display's textures which of them can be
 * drawn, and downloads single ones. Both the look and the download put the name through
 * isPictureName first, because it comes from outside and becomes a file name. Answers come through
 * callbacks, and the returned request stands for the work under way.
 */
#include "services/promotion/pictures.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/owner.h"
#include "engine/display/display.h"
#include "engine/display/image.h"
#include "engine/display/textures.h"
#include "engine/engine.h"
#include "engine/io/files.h"
#include "frame/text.h"

namespace kettle::promotion {
namespace {

constexpr std::array kPictureExtensions{".png", ".jpg", ".jpeg"};

// Takes a copy because it is lowered for the test, so PHOTO.PNG counts as well. A name with a
// query behind it, such as a.png?x=1, does not.
bool isPictureName(std::string name) {
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    return isPlainFileName(name) && std::ranges::any_of(kPictureExtensions, [&](const char* ending) {
               return name.ends_with(ending);
           });
}

}  // namespace

std::string get_file_name(std::string_view url, bool strip_hd) {
    const std::string_view name = afterLast(url, '/');
    // With strip_hd, cat-hd.png becomes cat.png.
    return strip_hd ? replaceAll(name, "-hd.png", ".png") : std::string(name);
}

// The file that it is fetched into must be there too, even where another file is drawn for it.
Request isPictureStored(Owner& owner, const std::vector<StoredPicture>& pictures,
                        std::function<void(std::vector<bool>)> done) {
    std::vector<std::optional<std::string>> files;
    std::vector<std::string> shown;
    for (const StoredPicture& picture : pictures) {
        std::string file = get_file_name(picture.url);
        const bool named = isPictureName(file) && isPictureName(picture.shownAs);
        // A refused name keeps its place as an empty entry, so that answer i still belongs to
        // picture i.
        files.push_back(named ? std::optional(std::move(file)) : std::nullopt);
        shown.push_back(picture.shownAs);
    }
    return owner.engine().display().textures().checkDrawable(
        owner, std::move(shown), FineFile::LookedFor,
        [&files = owner.engine().files(), fetched = std::move(files),
         done = std::move(done)](const std::optional<std::vector<std::optional<std::string>>>& looked) {
            // A look that could not be made finds none stored.
            std::vector<bool> stored(fetched.size());
            // When the look failed, the loop does not run and all the answers stay false.
            for (std::size_t i = 0; looked && i < looked->size(); ++i) {
                const std::optional<std::string>& drawn = (*looked)[i];
                // If cat-hd.png was fetched and is also what would be drawn, no look at the files
                // is needed. If cat.png would be drawn instead, cat-hd.png must exist too.
                stored[i] = fetched[i] && drawn && (*drawn == *fetched[i] || files.exists(*fetched[i]));
            }
            done(std::move(stored));
        });
}

Request downloadPicture(Owner& owner, const StoredPicture& picture, std::function<void(bool)> done) {
    std::string name = get_file_name(picture.url);
    if (!isPictureName(name)) {
        // The callback has run before the caller gets the empty request, so it must not count on
        // having that request.
        done(false);
        return {};
    }
    // The name has been checked, but the callback still hears false if the response did not
    // succeed.
    return owner.engine().display().textures().download(
        owner, {.url = picture.url, .fileName = std::move(name)}, picture.shownAs,
        [done = std::move(done)](const HttpResponse& response) { done(response.succeeded()); });
}

void standInWhileUnpacking(Image& picture, const std::function<Node&()>& makeStandIn) {
    if (!picture.unpacking()) return;
    picture.whenUnpacked([standIn = Handle<Node>(makeStandIn())]() mutable { standIn.remove(); });
}

}  // namespace kettle::promotion
