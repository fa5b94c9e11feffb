#include "lib_ads/house/house_server.h"

#include <fmt/core.h>

#include "engine/display/display.h"
#include "engine/io/cipher.h"
#include "engine/io/http.h"
#include "frame/config.h"
#include "frame/frame.h"

namespace kettle::ads::house {
namespace {

constexpr int kOk = 200;
constexpr int kNotModified = 304;

Vec2 sizeOfCreatives(const Frame& frame) {
    const Display& display = frame.engine.display();
    const Vec2 whole = display.actualContentSize();
    return frame.nilopa_settings.orientation == "landscape" ? whole
                                                            : Vec2{whole.x, display.safeArea().height()};
}

}  // namespace

HouseServer::HouseServer(const Frame& frame, std::string adId)
    : creativeSize(sizeOfCreatives(frame)),
      scheme(frame.nilopa_settings.network_mode),
      AD_REQUEST_URL(scheme + frame.nilopa_settings.hosts.houseAds + "/nilopa_xp.php"),
      ADID(std::move(adId)),
      AAID(token("")),
      ASKU(token(frame.nilopa_settings.sku)),
      frame_(frame) {}

std::string HouseServer::request_url(std::string_view app_id) const {
    const Settings& settings = frame_.nilopa_settings;
    std::string url = fmt::format(
        "{}?o={}&s={}&aaid={}&w={}&h={}&a={}&q={}&app_version={}&app_version_string={}&build={}",
        AD_REQUEST_URL, settings.orientation, settings.targetPlatform, AAID, creativeSize.x, creativeSize.y,
        app_id, frame_.suffix, settings.app_version, config::metadata.appVersion, config::metadata.build);
    if (const std::optional<int> level = frame_.engine.device().androidApiLevel)
        url += fmt::format("&api={}", *level);
    return url;
}

std::string HouseServer::token(std::string_view sku) const {
    return encodeBase64(encryptAes256Cbc(std::string(ADID).append(sku), ADID));
}

bool HouseServer::accepted(const HttpResponse& response) {
    return !response.isError && (response.status == kOk || response.status == kNotModified);
}

}  // namespace kettle::ads::house
