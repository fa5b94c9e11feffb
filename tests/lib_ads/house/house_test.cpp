#include "house_test.h"

#include <array>

namespace kettle::test {
namespace {

// The sample ad borrows the game's own pictures.
constexpr std::array<std::pair<const char*, const char*>, 5> kPictures{{
    {"backdrop", "assets/images/bg_playroom"},
    {"logo", "menu/logo"},
    {"hero", "menu/baby"},
    {"install", "cross_icon/xp_download_now_red"},
    {"close", "cross_icon/xp_cancel"},
}};

}  // namespace

HouseTest::HouseTest() {
    server.handle(kPath, [this](const StudioServer::Request& request) {
        const std::scoped_lock lock(mutex_);
        return replies_[kindOf(request)];
    });
    serveSample();
}

void HouseTest::TearDown() {
    adapter.reset();
    PlayTest::TearDown();
}

void HouseTest::reply(Ask ask, StudioServer::Reply reply) {
    const std::scoped_lock lock(mutex_);
    replies_[ask] = std::move(reply);
}

void HouseTest::serveSample() {
    answer(Ask::Creative, sampleCreative());
    answer(Ask::Template, sampleTemplate());
    answer(Ask::Referrer, {{"success", true}});
    for (const auto& [key, file] : kPictures) {
        for (const std::string ending : {".png", "-hd.png"})
            server.onPicture(std::string("/x/") + key + ending, resource(file + ending));
    }
}

Json HouseTest::sampleCreative() const {
    Json creative = *json::decode(R"({"success": true, "request_id": 71, "assets": {
        "template": "tall.json", "tpl_version": "2", "sku": "com.nilopa.garden",
        "rating_value": "4.6", "rating_show": 1, "users_value": 1234567, "users_show": true}})");
    creative["assets"]["url"] = kStorePage;
    for (const auto& [key, file] : kPictures)
        creative["assets"]["assets"][key] = server.host() + "/x/" + key + ".png";
    return creative;
}

Json HouseTest::sampleTemplate() {
    return *json::decode(R"({"success": true, "template": {"version": 2, "layout": {
        "blocks": [{"h": 130}, {}],
        "items": {
            "backdrop": {"asset": "backdrop", "layer": "back", "w": 384, "h": 751, "blur": 16,
                         "touch_id": "block"},
            "logo": {"asset": "logo", "w": 158, "h": 110, "position": "relative", "block": 1,
                     "block_align": true, "align_mode": "space", "align_y": 1},
            "hero": {"asset": "hero", "w": 222, "h": 250, "position": "relative", "bottom": true,
                     "offset_x": -20, "offset_y": -112},
            "card": {"type": "rect", "z": 2, "group": "offer", "h": 124, "color": [1, 1, 1]},
            "rating": {"type": "rating", "z": 3, "group": "offer", "y": -30, "item_width": 170,
                       "font_color": [0.35, 0.3, 0.3]},
            "install": {"asset": "install", "z": 3, "group": "offer", "w": 202, "h": 63, "y": 16,
                        "touch_id": "action", "animate": 1},
            "offer": {"type": "control", "z": 4, "object": "groups", "object_id": "offer",
                      "position": "relative", "block": 2, "align_mode": "space", "align_y": 1, "offset_y": 1},
            "close": {"asset": "close", "layer": "front", "w": 40, "h": 40, "position": "relative",
                      "right": true, "top": true, "offset_x": -8, "offset_y": 8, "touch_id": "close"}
        }}}})");
}

HouseTest::Ask HouseTest::kindOf(const StudioServer::Request& request) {
    if (request.query.contains("ref")) return Ask::Referrer;
    if (request.query.contains("tpl")) return Ask::Template;
    return request.query.contains("cn") ? Ask::Ping : Ask::Creative;
}

std::vector<StudioServer::Request> HouseTest::asked(Ask ask) const {
    std::vector<StudioServer::Request> requests = server.requests(kPath);
    std::erase_if(requests, [ask](const StudioServer::Request& request) { return kindOf(request) != ask; });
    return requests;
}

std::vector<std::string> HouseTest::pings() const {
    std::vector<std::string> result;
    for (auto& request : asked(Ask::Ping)) result.push_back(request.query["cn"] + " " + request.query["rid"]);
    return result;
}

void HouseTest::startAdapter(Options options, std::optional<std::string> adId) {
    adapter.reset();
    options.server = &server;
    options.set.emplace_back("showAds", false);
    start(std::move(options));
    adUtils_.emplace(frame()).ADID = std::move(adId);
    adapter = ads::makeAdapter({frame(), *adUtils_}, ads::XP_PROVIDER);
}

Json HouseTest::load(const ads::Hook& hook) {
    const std::size_t before = actions().size();
    adapter->load_interstitial(hook);
    waitUntil([&] { return actions().size() > before; });
    step(3);
    EXPECT_EQ(actions().size(), before + 1) << "a load has one answer";
    return busEvents("interstitial_event").back();
}

void HouseTest::show() {
    adapter->show_interstitial({});
    step(3);
}

std::vector<std::string> HouseTest::actions() const {
    std::vector<std::string> result;
    for (const Json& event : busEvents("interstitial_event")) result.push_back(event["action"]);
    return result;
}

std::vector<std::string> HouseTest::cached() const {
    std::vector<std::string> names;
    for (const std::string& file : listFiles()) {
        if (file.starts_with("xpcache/")) names.push_back(file.substr(file.find('/') + 1));
    }
    return names;
}

}  // namespace kettle::test
