/*
 * Builds the addresses and tokens of house-ad requests from the frame's settings and screen
 * measures. The tokens and the size are worked out once, at construction, and each request address
 * is put together from them on demand.
 */
#include "lib_ads/house/house_server.h"

#include <fmt/core.h>

#include "engine/io/cipher.h"
#include "engine/io/http.h"
#include "frame/frame.h"
#include "lib_ads/device_facts.h"

namespace kettle::ads::house {
namespace {

constexpr int kOk = 200;
constexpr int kNotModified = 304;

double heightOfCreatives(const Frame& frame) {
    const ScreenMeasures screen = measureScreen(frame);
    return frame.nilopa_settings.orientation == "landscape" ? screen.height : screen.safeHeight;
}

}  // namespace

// The members are initialised in the order of their declaration, and this relies on it: `scheme`
// before the address, `ADID` before the two tokens that `token` makes from it. The frame is kept
// by reference and must outlive this object.
HouseServer::HouseServer(const Frame& frame, std::string adId)
    : scheme(frame.nilopa_settings.network_mode),
      AD_REQUEST_URL(scheme + frame.nilopa_settings.hosts.houseAds + "/nilopa_xp.php"),
      ADID(std::move(adId)),
      AAID(token("")),
      ASKU(token(frame.nilopa_settings.sku)),
      frame_(frame),
      width_(measureScreen(frame).width),
      height_(heightOfCreatives(frame)) {}

std::string HouseServer::request_url(std::string_view app_id) const {
    const Settings& settings = frame_.nilopa_settings;
    // The format `.14g` writes whole measures without a fraction: 320 as "320", 320.5 as "320.5".
    return fmt::format("{}?o={}&s={}&aaid={}&w={:.14g}&h={:.14g}&a={}&q={}&{}", AD_REQUEST_URL,
                       settings.orientation, settings.targetPlatform, AAID, width_, height_, app_id,
                       frame_.suffix, versionQuery(frame_));
}

std::string HouseServer::token(std::string_view sku) const {
    return encodeBase64(encryptAes256Cbc(std::string(ADID).append(sku), ADID));
}

bool HouseServer::accepted(const HttpResponse& response) {
    return !response.isError && (response.status == kOk || response.status == kNotModified);
}

}  // namespace kettle::ads::house
