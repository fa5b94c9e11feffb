/*
 * Takes one house ad from request to close. load_creative starts a download, whose success fills
 * ready_; show_creative empties ready_ again, builds the view over a black overlay and gives it a
 * callback that leads to onViewClosed. Outcomes go through notify, which puts an event on the bus
 * and then lets notify_ad_server report some of them by HTTP. One loaded creative serves one show,
 * so a load has to succeed before each.
 */
#include "lib_ads/house/xp_interstitial.h"

#include <array>

#include <fmt/core.h>

#include "engine/display/display.h"
#include "engine/display/shapes.h"
#include "engine/io/bus.h"
#include "frame/frame.h"
#include "lib_ads/hook.h"
#include "lib_ads/house/creative_view.h"
#include "lib_ads/house/house_server.h"

namespace kettle::ads::house {

std::string_view nameOf(Status status) {
    // The enum's value is the index, so the order must follow Status: Closed is 4 and gives
    // "closed". A value past the end makes at throw.
    constexpr std::array kNames{"noads", "loaded", "displayed", "clicked", "closed", "display_error"};
    return kNames.at(static_cast<std::size_t>(status));
}

XpInterstitial::XpInterstitial(Frame& frame, const HouseServer& server, std::string_view app_id)
    : Owner(frame.engine),
      frame_(frame),
      server_(server),
      debug_(frame, "LIB_ADS_NILOPA"),
      request_url_(server.request_url(app_id)),
      loader_(frame,
              {.request_url = request_url_,
               .scheme = server.scheme,
               .onLoaded =
                   [this](const Creative& creative) {
                       // Filled before the event goes out, so that a listener may answer "loaded"
                       // with show_creative at once.
                       ready_ = creative;
                       notify(Status::Loaded, creative);
                   },
               .onFailed = [this](const Creative& creative,
                                  Json reason) { notify(Status::NoAds, creative, std::move(reason)); }}) {
    if (frame.nilopa_settings.debug)
        onEvent("debug_close_creative", [this](const Json& event) { debug_close_creative(event); });
}

void XpInterstitial::load_creative(const Hook& hook) {
    // An unshown creative is dropped here, so is_ready answers false until the new load succeeds.
    ready_.reset();
    loader_.load(json::text(hook.field("url_params")).value_or(""));
}

void XpInterstitial::show_creative() {
    if (!ready_) return notify(Status::DisplayError, {}, {{"info", "Creative not ready"}});
    Creative creative = *std::exchange(ready_, std::nullopt);
    // The view's pictures hold them from here on.
    const PreparedPictures pictures = std::move(creative.pictures);
    // A moved-from object has no promised content, and the on_close callback below copies the
    // creative. Clearing it keeps picture holders out of that copy.
    creative.pictures.clear();
    view_.remove();
    bg_overlay_.remove();

    // The view is built from the template that its pictures were prepared for, which the cache still has.
    if (!frame_.utils.fileExists(*creative.templateFile()))
        return notify(Status::DisplayError, creative, {{"info", "Creative data error"}});
    CreativeView* view = new_xp_creative_view(frame_, engine().display().stage(),
                                              {.size = server_.creativeSize(),
                                               .assets_data = creative.creative_data,
                                               .template_data = creative.template_data,
                                               .pictures = pictures});
    if (view == nullptr) return notify(Status::DisplayError, creative, {{"info", "Creative creation error"}});

    // The view keeps its own creative: the next one may be loading by the time it is clicked.
    view->on_close = [this, creative](bool clicked) { onViewClosed(creative, clicked); };
    view->moveTo(frame_.screen.centre());
    view_ = *view;
    coverScreen();
    // The overlay joined the stage after the view, so without this it would cover the ad and take
    // its touches.
    view->toFront();
    notify(Status::Displayed, creative);
}

void XpInterstitial::coverScreen() {
    const Display& display = engine().display();
    auto& overlay = display.stage().add<Rect>(
        {.size = display.actualContentSize(), .at = display.contentCentre(), .fill = kBlack});
    // Answering true marks the touch as handled, which keeps it from the game beneath the overlay.
    const auto swallow = [](const Touch& /*touch*/) { return true; };
    onTouch(overlay, swallow);
    onTap(overlay, swallow);
    bg_overlay_ = overlay;
}

// The overlay goes first, since a listener may answer "closed" by showing the next ad.
void XpInterstitial::onViewClosed(const Creative& creative, bool clicked) {
    bg_overlay_.remove();
    // A click therefore gives two events, "clicked" and then "closed", of which the ad server
    // hears only the first.
    if (clicked) notify(Status::Clicked, creative);
    notify(Status::Closed, creative);
}

void XpInterstitial::notify(Status status, const Creative& creative, Json extra) {
    Json event = std::move(extra);
    // These four keys overwrite the same keys in extra, so a caller can add details such as "info"
    // but cannot change the status.
    event.update({{"name", kNilopaAdsEvent},
                  {"type", nameOf(AdType::Interstitial)},
                  {"provider", XP_PROVIDER},
                  {"status", nameOf(status)}});
    if (!creative.request_id.is_null()) event["request_id"] = creative.request_id;
    engine().bus().dispatch(event);
    notify_ad_server(status, creative);
}

void XpInterstitial::notify_ad_server(Status status, const Creative& creative) {
    if (status != Status::Loaded && status != Status::Displayed && status != Status::Clicked) return;
    // The parts are appended with "&", so request_url_ must already carry a query. A click with
    // request id "r1" adds "&cn=clicked&rid=r1", then "&asku=" and the token if the creative names
    // a sku. An id that is not text leaves rid empty.
    std::string url = fmt::format("{}&cn={}&rid={}", request_url_, nameOf(status),
                                  json::text(creative.request_id).value_or(""));
    const std::optional<std::string> sku = json::text(creative.field("sku"));
    if (status == Status::Clicked && sku) url += "&asku=" + server_.token(*sku);

    engine().http().get(*this, url, [this](const HttpResponse& response) {
        debug_(response.isError
                   ? "on_stats_request error: " + response.errorText
                   : fmt::format("on_stats_request result: {} (code: {})", response.body, response.status));
    });
}

void XpInterstitial::debug_close_creative(const Json& event) {
    if (view_) view_->close(json::isSet(json::field(event, "clicked")));
}

}  // namespace kettle::ads::house
