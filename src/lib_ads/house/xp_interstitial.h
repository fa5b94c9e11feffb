#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/owner.h"
#include "frame/logger.h"
#include "lib_ads/house/creative_loader.h"

namespace kettle::ads {
struct Hook;
}

namespace kettle::ads::house {

class CreativeView;
class HouseServer;

// The house network's own events, which stand where another network's plugin would send its.
inline constexpr std::string_view kNilopaAdsEvent = "NilopaAdsEvent";

enum class Status { NoAds, Loaded, Displayed, Clicked, Closed, DisplayError };

// "noads", "loaded", "displayed", "clicked", "closed", "display_error"
std::string_view nameOf(Status status);

// The one house ad of the run: it holds a loaded creative until that is shown, and tells the bus and the
// server what becomes of it.
class XpInterstitial : private Owner {
public:
    XpInterstitial(Frame& frame, const HouseServer& server, std::string_view app_id);

    void load_creative(const Hook& hook);
    // Uses the creative up, even when it cannot be shown.
    void show_creative();
    [[nodiscard]] bool is_ready() const { return ready_.has_value(); }

private:
    void coverScreen();
    void onViewClosed(const Creative& creative, bool clicked);
    void notify(Status status, const Creative& creative, Json extra = Json::object());
    void notify_ad_server(Status status, const Creative& creative);
    void debug_close_creative(const Json& event);

    Frame& frame_;
    const HouseServer& server_;
    Logger debug_;
    std::string request_url_;
    CreativeLoader loader_;
    std::optional<Creative> ready_;
    Handle<CreativeView> view_;
    Handle<Node> bg_overlay_;
};

}  // namespace kettle::ads::house
