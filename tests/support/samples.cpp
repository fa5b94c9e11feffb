/*
 * Builds the JSON that the studio's servers would answer with and, along the way, gives the
 * StudioServer it is handed routes for pictures. The JSON is only returned: the caller still has
 * to put it on a path of its choice. The addresses in it contain the server's port, so an answer
 * fits only the server it was made with. The creative and the template belong together, as the
 * template's items name their pictures by the creative's keys. The undrawable pictures are plain
 * bytes that touch no server.
 */
#include "support/samples.h"

#include <array>

#include "desktop/graphics/picture_files.h"
#include "support/fixture.h"
#include "support/studio_server.h"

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

// Both sizes get the same bytes, since only their addresses need to differ. For the name
// "promo_icon_a" the routes are /promo_icon_a.png and /promo_icon_a-hd.png, and the JSON holds
// their full addresses with the scheme.
Json picture(StudioServer& server, const std::string& name) {
    for (const char* ending : {".png", "-hd.png"}) {
        server.onPicture("/" + name + ending, Fixture::resource("cross_v3/dozy_owlet.png"));
    }
    return {{"image", server.url("/" + name + ".png")}, {"image_hd", server.url("/" + name + "-hd.png")}};
}

}  // namespace

// The keys in kPictures become both the asset names in the JSON and the file names under /x/, so a
// key changed there must change in sampleTemplate() too.
Json sampleCreative(StudioServer& server) {
    Json creative = *json::decode(R"({"success": true, "request_id": 71, "assets": {
        "template": "tall.json", "tpl_version": "2", "sku": "com.nilopa.garden",
        "rating_value": "4.6", "rating_show": 1, "users_value": 1234567, "users_show": true}})");
    creative["assets"]["url"] = kStorePage;
    for (const auto& [key, file] : kPictures) {
        // host() gives the address without a scheme, unlike url(). Only the plain picture is named
        // here, though the -hd one beside it has a route as well, with a file of its own.
        creative["assets"]["assets"][key] = server.host() + "/x/" + key + ".png";
        for (const std::string ending : {".png", "-hd.png"})
            server.onPicture(std::string("/x/") + key + ending, Fixture::resource(file + ending));
    }
    return creative;
}

// Each "asset" is a key of the creative's assets, and the version 2 is the "tpl_version" there, a
// string in that answer and a number in this one. The card, the rating and the install button
// share the group "offer", which the control item of that name refers to by its "object_id".
Json sampleTemplate() {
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

// The letters should differ: the position is that of a letter's first occurrence, so "ab" gives 0
// and 1 but "aa" gives 0 twice, with the same sku and pictures. Without letters the list has no
// "assets_data" at all, rather than an empty one.
Json sampleIconList(StudioServer& server, const std::string& letters) {
    Json list = {{"control_data", {{"v", 1}}}};
    for (const char letter : letters) {
        const std::string sku(1, letter);
        Json creative = picture(server, kPromoCreative + sku);
        // Only the portrait picture tells its size; the icon below goes without.
        creative.update({{"width", 320}, {"height", 570}});
        list["assets_data"].push_back({{"app_sku", sku},
                                       {"app_name", "App " + sku},
                                       {"app_url", "https://store.example.com/" + sku},
                                       {"position", letters.find(letter)},
                                       {"display_time", 20},
                                       {"icon", picture(server, kPromoIcon + sku)},
                                       {"image_portrait", creative}});
    }
    return list;
}

// A count of 0 gives version 0 and no "games" key.
Json sampleGamesList(StudioServer& server, int count) {
    Json list = {{"version", count}};
    for (int number = 1; number <= count; ++number) {
        const std::string id = "game_" + std::to_string(number);
        // Only the -hd pictures get a route, and it lies under /new_icons/, while the list names
        // them under /icons/.
        server.onPicture("/new_icons/" + id + "-hd.png", Fixture::resource("cross_v3/dozy_owlet.png"));
        list["games"].push_back({{"app_id", id},
                                 {"app_name", id},
                                 {"url_icon", server.host() + "/icons/" + id + ".png"},
                                 {"url_icon_hd", server.host() + "/icons/" + id + "-hd.png"},
                                 {"url_store", "store.example.com/" + id}});
    }
    return list;
}

std::vector<std::pair<std::string, std::string>> undrawablePictures() {
    const std::string png = Fixture::resource("menu/logo.png");
    std::string damaged = png;
    // Flipping bits with a value other than 0 is sure to change the byte. The length, the header
    // and the ending stay as they were.
    damaged[damaged.size() / 2] ^= 0x55;
    // A PNG's closing chunk has no data: 4 bytes of length, 4 of type and 4 of checksum.
    constexpr std::size_t kEnding = 12;  // the last chunk, which is all that a quick look reads
    // With the ending put back, the file looks whole from both ends and lacks only its middle.
    const std::string cut = png.substr(0, png.size() / 2) + png.substr(png.size() - kEnding);
    constexpr int kWiderThanAnyTexture = 4097;
    // One row of 4097 pixels, 4 bytes each, all opaque white: a well-formed PNG whose width is its
    // only trouble.
    const Bitmap wide{kWiderThanAnyTexture, 1, std::vector<std::uint8_t>(4 * kWiderThanAnyTexture, 255)};
    return {{"damaged", damaged},
            {"cut off in the middle", cut},
            {"empty", ""},
            {"a login page", "<!DOCTYPE html><html><body><form>Room number</form></body></html>"},
            {"too wide", desktop::encodePng(wide).value()}};
}

}  // namespace kettle::test
