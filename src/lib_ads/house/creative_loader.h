#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/owner.h"
#include "engine/io/http.h"
#include "lib_ads/house/creative.h"

namespace kettle {
struct Frame;
}

namespace kettle::ads::house {

// Asks the server for a creative, brings whatever the cache lacks of its template and its pictures, one
// request at a time, and at last unpacks the pictures that its view draws, beside the game. Every load that
// is not replaced by another ends in exactly one of the two callbacks.
class CreativeLoader : private Owner {
public:
    struct Params {
        std::string request_url;
        std::string scheme;  // of the pictures' addresses
        std::function<void(Creative)> onLoaded;
        // `reason` has `info`, and `url` or `details` where there are any.
        std::function<void(Creative, Json reason)> onFailed;
    };

    CreativeLoader(Frame& frame, Params params);

    // Gives up the load that is under way.
    void load(const std::string& url_params);

private:
    struct Download {
        std::string filename;  // in the documents directory, which the view draws it from
        std::string url;
    };

    void fetch(const std::string& url, const char* what, void (CreativeLoader::*onAnswer)(const Json&));
    void onCreative(const Json& answer);
    [[nodiscard]] bool cachedTemplateServes() const;
    void onTemplate(const Json& answer);
    bool queueImages();
    void downloadImages();
    void leaveOutDrawable(const std::vector<std::optional<std::string>>& drawn);
    void downloadNext();
    void finish();
    void unpackPictures(Json layoutTemplate);
    void onImage(const std::string& url, const HttpResponse& response);
    void fail(std::string info, Json reason = Json::object());

    Frame& frame_;
    Params params_;
    Creative creative_;
    std::deque<Download> download_queue_;
    Request download_request_;
};

}  // namespace kettle::ads::house
