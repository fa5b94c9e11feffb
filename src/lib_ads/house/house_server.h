#pragma once

#include <string>
#include <string_view>

#include "engine/core/geometry.h"

namespace kettle {
struct Frame;
struct HttpResponse;
}  // namespace kettle

namespace kettle::ads::house {

// What the studio's house-ad server is told about this device, and where it is asked. The ad id itself never
// leaves the device: only tokens that are made with it do.
class HouseServer {
public:
    HouseServer(const Frame& frame, std::string adId);

    // The start of every request for that house-ad app.
    [[nodiscard]] std::string request_url(std::string_view app_id) const;
    [[nodiscard]] std::string referrerUrl() const { return AD_REQUEST_URL + "?ref=ref&asku=" + ASKU; }
    // The ad id and a package id, encrypted with the ad id.
    [[nodiscard]] std::string token(std::string_view sku) const;

    // A complete answer with one of the two statuses that count.
    static bool accepted(const HttpResponse& response);

    // What a creative has to fill. In portrait it keeps clear of the system's insets.
    [[nodiscard]] Vec2 creativeSize() const {
        return {static_cast<float>(width_), static_cast<float>(height_)};
    }

    const std::string scheme;
    const std::string AD_REQUEST_URL;
    const std::string ADID;
    const std::string AAID;
    const std::string ASKU;

private:
    const Frame& frame_;
    double width_;
    double height_;
};

}  // namespace kettle::ads::house
