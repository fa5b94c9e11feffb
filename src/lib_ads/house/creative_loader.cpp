#include "lib_ads/house/creative_loader.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/display/display.h"
#include "engine/display/textures.h"
#include "frame/frame.h"
#include "frame/text.h"
#include "lib_ads/house/house_server.h"

namespace kettle::ads::house {
namespace {

constexpr int kOk = 200;
constexpr std::string_view kPng = "image/png";

std::string contentType(const HttpResponse& response) {
    const auto found = response.headers.find("content-type");
    return found != response.headers.end() ? found->second : "";
}

bool isPicture(const HttpResponse& response) {
    return response.status == kOk && contentType(response) == kPng;
}

bool isSuccess(const Json& answer) {
    return json::isSet(json::field(answer, "success"));
}

Json detailsOf(const Json& answer) {
    const Json& info = json::field(answer, "info");
    return info.is_null() ? Json::object() : Json{{"details", info}};
}

}  // namespace

CreativeLoader::CreativeLoader(Frame& frame, Params params)
    : Owner(frame.engine), frame_(frame), params_(std::move(params)) {}

void CreativeLoader::load(const std::string& url_params) {
    download_request_.cancel();
    creative_ = {};
    download_queue_.clear();
    fetch(params_.request_url + url_params, "creative", &CreativeLoader::onCreative);
}

// A body that is no JSON is handed on as null.
void CreativeLoader::fetch(const std::string& url, const char* what,
                           void (CreativeLoader::*onAnswer)(const Json&)) {
    download_request_ =
        engine().http().get(*this, url, [this, url, what, onAnswer](const HttpResponse& response) {
            if (response.isError) return fail(response.errorText);
            if (!HouseServer::accepted(response))
                return fail(fmt::format("{} status: {}", what, response.status), {{"url", url}});
            (this->*onAnswer)(json::decode(response.body).value_or(Json()));
        });
}

// All the file names are checked before anything is written.
void CreativeLoader::onCreative(const Json& answer) {
    if (!isSuccess(answer)) return fail("Creative request failed", detailsOf(answer));
    creative_ = {json::field(answer, "request_id"), json::field(answer, "assets")};
    if (!creative_.templateFile()) return fail("Error: template failed");
    if (!queueImages()) return;
    if (cachedTemplateServes()) return downloadImages();
    fetch(params_.request_url + "&tpl=" + creative_.templateName(), "template", &CreativeLoader::onTemplate);
}

bool CreativeLoader::cachedTemplateServes() const {
    const Json cached = frame_.utils.loadTable(*creative_.templateFile()).value_or(Json());
    const std::optional<double> version = json::number(json::field(cached, "version"));
    const std::optional<double> needed = json::number(creative_.field("tpl_version"));
    return version && needed && *needed <= *version;
}

void CreativeLoader::onTemplate(const Json& answer) {
    const Json& fresh = json::field(answer, "template");
    if (!isSuccess(answer) || !fresh.is_object() || !frame_.utils.saveTable(fresh, *creative_.templateFile()))
        return fail("Error: layout template failed", detailsOf(answer));
    downloadImages();
}

// Every picture, until the cache has been looked at. False when it has failed the load: so does a picture
// whose file is another's, which would be drawn in that one's place.
bool CreativeLoader::queueImages() {
    const Json& images = creative_.field("assets");
    if (!images.is_structured()) return true;
    for (const Json& entry : images) {
        const std::string path = json::textForm(entry);
        const std::optional<CachedPicture> picture =
            entry.is_string() ? cachedPicture(path, frame_.suffix) : std::nullopt;
        const auto sameFile = [&](const Download& queued) { return queued.filename == picture->file; };
        const auto found = picture ? std::ranges::find_if(download_queue_, sameFile) : download_queue_.end();
        const std::string url = picture ? params_.scheme + picture->path : "";
        if (!picture || (found != download_queue_.end() && found->url != url)) {
            fail("Error: bad asset data" + path);
            return false;
        }
        if (found == download_queue_.end()) download_queue_.push_back({picture->file, url});
    }
    return true;
}

void CreativeLoader::downloadImages() {
    if (!creative_.field("assets").is_structured()) return fail("Error: missing assets data");
    std::vector<std::string> files;
    for (const Download& download : download_queue_) files.push_back(download.filename);
    // A look that could not be made leaves every picture to be fetched.
    const auto checked = [this](const std::optional<std::vector<std::optional<std::string>>>& drawn) {
        leaveOutDrawable(drawn.value_or(std::vector<std::optional<std::string>>(download_queue_.size())));
        downloadNext();
    };
    download_request_ =
        engine().display().textures().checkDrawable(*this, std::move(files), FineFile::NotLookedFor, checked);
}

// A picture in the cache is fetched again unless its file can be drawn: a file of its name may be a template,
// or what an older version kept of a damaged download.
void CreativeLoader::leaveOutDrawable(const std::vector<std::optional<std::string>>& drawn) {
    std::deque<Download> missing;
    for (std::size_t i = 0; i < download_queue_.size(); ++i) {
        Download& download = download_queue_[i];
        if (drawn[i] != download.filename) missing.push_back(std::move(download));
    }
    download_queue_ = std::move(missing);
}

void CreativeLoader::downloadNext() {
    if (download_queue_.empty()) return finish();
    Download next = std::move(download_queue_.front());
    download_queue_.pop_front();
    download_request_ = engine().display().textures().download(
        *this, {.url = next.url, .fileName = next.filename, .accept = isPicture}, std::nullopt,
        [this, url = next.url](const HttpResponse& response) { onImage(url, response); });
}

// The template's file may have been taken by a picture of the same name.
void CreativeLoader::finish() {
    std::optional<Json> layoutTemplate = frame_.utils.loadTable(*creative_.templateFile());
    if (!layoutTemplate) return fail("Error: layout template failed");
    unpackPictures(std::move(*layoutTemplate));
}

// So that showing the ad decodes nothing on the game's thread, whatever the size of its pictures. A picture
// that passed its check but cannot be unpacked now (its file has changed, or memory ran out) fails the load
// as a picture that cannot be drawn does: an ad is whole or is none.
void CreativeLoader::unpackPictures(Json layoutTemplate) {
    std::vector<DrawnPicture> drawn;
    for (const auto& [place, picture] :
         drawnPictures(TemplateEntry(layoutTemplate).child("layout"), TemplateEntry(creative_.creative_data),
                       frame_.suffix)) {
        if (std::ranges::find(drawn, picture) == drawn.end()) drawn.push_back(picture);
    }
    std::vector<DocumentPicture> asked;
    asked.reserve(drawn.size());
    for (const DrawnPicture& picture : drawn)
        asked.push_back(
            {.file = picture.file, .blur = picture.blur, .exactPixelsPerUnit = picture.pixelsPerUnit});
    const auto unpacked = [this, drawn, layoutTemplate = std::move(layoutTemplate)](
                              const std::optional<std::vector<PictureRef>>& pictures) mutable {
        if (!pictures || std::ranges::find(*pictures, nullptr) != pictures->end())
            return fail("asset image error");
        for (std::size_t i = 0; i < drawn.size(); ++i)
            creative_.pictures.emplace_back(drawn[i], (*pictures)[i]);
        // A template refreshed meanwhile may ask for pictures other than those that were unpacked.
        creative_.template_data = std::move(layoutTemplate);
        params_.onLoaded(std::exchange(creative_, {}));
    };
    download_request_ = engine().display().textures().unpack(*this, std::move(asked), unpacked);
}

// Even "not modified" is a failure here: it brings no picture, and the cache has none.
void CreativeLoader::onImage(const std::string& url, const HttpResponse& response) {
    if (response.succeeded()) return downloadNext();
    if (response.status == 0) return fail(response.errorText);
    const Json where{{"url", url}};
    if (response.status != kOk) return fail(fmt::format("asset status: {}", response.status), where);
    if (!isPicture(response)) return fail("asset content_type error: " + contentType(response), where);
    if (response.refused) return fail("asset image error", where);
    fail("Cache directory error", where);
}

void CreativeLoader::fail(std::string info, Json reason) {
    reason["info"] = std::move(info);
    params_.onFailed(std::exchange(creative_, {}), std::move(reason));
}

}  // namespace kettle::ads::house
