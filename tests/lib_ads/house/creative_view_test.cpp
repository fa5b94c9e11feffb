/*
 * Checks how a creative's layout turns into nodes on screen, and how the finished ad deals with
 * touches and keys. The first group of tests skips the adapter and the server: it writes the
 * picture files itself, unpacks them as a loader would and builds the view straight from JSON. The
 * second group goes through the adapter, and compares counts of nodes and textures taken before
 * the ad with those after it. Positions are in units from the middle of the view with y growing
 * downwards, so a view of 320 by 480 runs from -160 to 160 and from -240 to 240.
 */
#include "lib_ads/house/creative_view.h"

#include <set>

#include "engine/display/display.h"
#include "engine/display/graphics.h"
#include "engine/display/image.h"
#include "engine/display/textures.h"
#include "house_test.h"
#include "lib_ads/house/xp_cache.h"

namespace kettle::test {
namespace {

using ads::house::CreativeView;
using testing::ElementsAre;
using testing::IsEmpty;

// Views of 320 by 480 made straight from a layout, standing at the origin.
class HouseLayout : public HouseTest {
protected:
    // Each picture in the file that its loader would have fetched it into.
    void SetUp() override {
        start();
        for (const char* name : {"a", "b", "c"}) {
            const std::string path = creative["assets"][name];
            writeFile(ads::house::cachedPicture(path, frame().suffix)->file,
                      resource("cross_icon/xp_cancel.png"));
        }
    }

    // Replaces the view built before, so one stands at a time and lookups by name find the new
    // one. It takes for granted that a view can be made: the result is dereferenced at once, so a
    // test of layouts that may give none has to call new_xp_creative_view itself.
    CreativeView& build(const Json& layout, Vec2 size = {320, 480}) {
        view_.remove();
        const Json whole{{"layout", layout}};
        view_ =
            *ads::house::new_xp_creative_view(frame(), stage(), {size, creative, whole, picturesFor(whole)});
        return *view_;
    }
    // As the loader would have unpacked them.
    ads::house::PreparedPictures picturesFor(const Json& whole) {
        pictures_.clear();
        std::vector<ads::house::DrawnPicture> drawn;
        std::vector<DocumentPicture> asked;
        for (const auto& [place, picture] :
             ads::house::drawnPictures(ads::house::TemplateEntry(whole).child("layout"),
                                       ads::house::TemplateEntry(creative), frame().suffix)) {
            drawn.push_back(picture);
            asked.push_back({picture.file, picture.blur, picture.pixelsPerUnit});
        }
        std::optional<std::vector<PictureRef>> unpacked;
        // The result comes in a later step, so the loop below runs the engine until it is there.
        // That also keeps the captured local alive for as long as the callback may need it.
        engine().display().textures().unpack(stage(), std::move(asked),
                                             [&](auto pictures) { unpacked = std::move(pictures).value(); });
        while (!unpacked) step();
        for (std::size_t i = 0; i < drawn.size(); ++i) pictures_.emplace_back(drawn[i], (*unpacked)[i]);
        return pictures_;
    }
    // Paints the node into a list of its own, without the screen. It serves to read the vertices
    // and to make sure that painting gets through at all.
    static std::vector<Vertex> verticesOf(const Node& node) {
        DrawList list{.view = Box::around({}, {320, 480})};
        Painter painter(list, 1);
        node.paintTree(painter, {}, kWhite);
        std::vector<Vertex> all;
        for (const auto& batch : list.batches)
            all.insert(all.end(), batch.vertices.begin(), batch.vertices.end());
        return all;
    }
    static Json parse(const std::string& text) { return json::decode(text).value(); }

    // Tests change this freely, since GoogleTest makes a new fixture for each of them.
    Json creative = parse(R"({"assets": {"a": "host/a.png", "b": "host/b.png", "c": "host/c.png"}})");

private:
    Handle<CreativeView> view_;
    ads::house::PreparedPictures pictures_;
};

TEST_F(HouseLayout, PlacesAnItemByItsBlockEdgesAndAnchors) {
    // The bands have their edges at -240, -140 and 60; the third has no height of its own and
    // starts at 60. The string "200" counts as a number.
    const char* const bands = R"("blocks": [{"h": 100}, {"h": "200"}, {}, {"h": 50}])";
    const struct {
        const char* layout;
        const char* item;  // of 40 by 20
        Vec2 topLeft;
    } cases[] = {
        {bands, R"("position": "fixed", "x": 10, "y": "30", "anchor_x": 0, "offset_y": 5)", {10, 25}},
        {bands, R"("position": "other", "x": 10)", {-20, -10}},
        {bands, R"("block": 1, "bottom": 0, "left": "")", {-160, -160}},
        {bands, R"("block": 2, "top": true, "right": true, "left": false)", {120, -140}},
        {bands, R"("block": 3, "top": true, "anchor_y": 1)", {-20, 40}},
        {bands, R"("block": 3)", {-20, -10}},
        {bands, R"("block": 4, "top": true)", {-20, -240}},
        {bands, R"("block": 2, "block_align": true, "align_x": 0.25)", {-100, -50}},
        {bands,
         R"("block": 2, "block_align": true, "align_mode": "space", "align_x": 1, "align_y": 0)",
         {120, -140}},
        {bands, R"("block_align": true, "layer_x": 33)", {-20, -10}},
        {bands, R"("group": "g", "group_x": 50, "layer_y": 7, "top": true, "x": 5)", {35, -3}},
        {bands, R"("position": "fixed", "x": 900, "y": -900, "fix_coords": true)", {120, -240}},
        {R"("blocks": [{"h": 400}, {"h": 400}, {"h": 9}])", R"("block": 2, "bottom": true)", {-20, 220}},
        {R"("blocks": [{"h": 480}, {"h": 9}])", R"("block": 2, "top": true)", {-20, -240}},
        {R"("type": "landscape", "blocks": [{"w": 100}, {}])",
         R"("block": 2, "left": 1, "top": 1)",
         {-60, -240}},
        {R"("type": "round", "blocks": [{"h": 100}])", R"("block": 1, "bottom": 1)", {-20, 220}},
    };
    for (const auto& test : cases) {
        Json layout = parse(std::string("{") + test.layout + "}");
        layout["items"]["it"] = {{"asset", "a"}, {"w", 40}, {"h", 20}, {"position", "relative"}};
        layout["items"]["it"].update(parse(std::string("{") + test.item + "}"));
        build(layout);
        EXPECT_EQ(get("xpcache/a").bounds, Box::at(test.topLeft, {40, 20})) << test.item;
    }
}

// The back layer comes first in spite of its z of 9, as z counts within a layer. Then come c
// without a z, b with the string "2", and the layer "own" on top. The last four items make
// nothing: no file, no such asset, a type that is not drawn, and a control over a group that does
// not exist.
TEST_F(HouseLayout, StacksByLayerAndZAndLeavesOutWhatCannotBeMade) {
    creative["assets"]["lost"] = "host/lost.png";
    expectError("xpcache/lost");
    build(parse(R"({"items": [
        {"asset": "a", "z": 0, "layer": "own"}, {"asset": "b", "z": "2"}, {"asset": "c"},
        {"asset": "b", "z": 9, "layer": "back"}, {"asset": "lost"}, {"asset": "unknown"},
        {"asset": "a", "type": "video"}, {"type": "control", "object": "groups", "object_id": "none"}]})"));
    std::vector<std::string> order;
    // "xpcache/" has 8 characters, so this takes the letter that follows it.
    for (const Seen& seen : all("xpcache/")) order.push_back(seen.name.substr(8, 1));
    EXPECT_THAT(order, ElementsAre("b", "c", "b", "a"));
}

TEST_F(HouseLayout, AControlArrangesWhatEarlierItemsHaveMade) {
    build(parse(R"({"items": [
        {"asset": "a", "w": 40, "h": 20, "group": "pair", "x": 100},
        {"asset": "b", "w": 40, "h": 20, "group": "pair", "x": 160, "y": 30},
        {"type": "control", "object": "groups", "object_id": "pair", "position": "relative",
         "align_mode": "space", "align_y": 1},
        {"asset": "c", "w": 40, "h": 20},
        {"type": "control", "object": "items", "object_id": 4, "x": 7,
         "custom_params": {"alpha": 0.5, "width": 60, "color": [1, 0, 0], "parent": 1, "touch_id": "close"}}]})"));
    // The pair covers 80 to 180 by -10 to 40, which is 100 by 50. The control moves it as one box:
    // centred across, and with align_y 1 down to the bottom, from 190 to 240.
    EXPECT_EQ(get("xpcache/a").bounds.united(get("xpcache/b").bounds), (Box{-50, 190, 50, 240}));
    // Places count from 1 and include the controls, so 4 is c. The width goes from 40 to 60 about
    // the new centre at x 7, and the height stays 20.
    const Seen changed = get("xpcache/c");
    EXPECT_EQ(changed.bounds, Box::around({7, 0}, {60, 20}));
    EXPECT_EQ(changed.alpha, 0.5F);
    EXPECT_EQ(dynamic_cast<Image&>(*changed.node).fill, (Color{1, 0, 0}));
}

TEST_F(HouseLayout, TheActionButtonSwellsAndShrinksWithoutEnd) {
    const Json layout = parse(R"({"items": {"a": {"asset": "a", "w": 200, "h": 100, "animate": 1}}})");
    // The button is 200 wide, and the numbers fit a twentieth of the room beside it: (320 - 200) /
    // 20 = 6 and (360 - 200) / 20 = 8. Upwards it grows by half of that.
    for (const auto& [width, swell] : {std::pair{320.0F, 6.0F}, {360.0F, 8.0F}}) {
        build(layout, {width, 480});
        // A reference, so each look after a wait sees the offsets of that moment.
        const auto& corners = dynamic_cast<Image&>(*get("xpcache/a").node).cornerOffsets;
        // One swell takes 750 ms and the way back as long. The second round shows that it starts
        // again, and the tolerance of 0.3 allows for a frame that falls beside the peak.
        for (int round = 0; round < 2; ++round) {
            wait(750ms);
            EXPECT_LT((corners[1] - Vec2{swell, -swell / 2}).length(), 0.3F);
            wait(750ms);
            EXPECT_LT(corners[1].length(), 0.3F);
        }
    }
}

// Compares whole captures: text that is no number blurs like 64, the string "8" like the number 8,
// and false is not taken for the usual size.
TEST_F(HouseLayout, ABlurThatIsNoNumberHasTheUsualSize) {
    const auto pixels = [this](const Json& blur) {
        Json layout = parse(R"({"items": {"a": {"asset": "a", "w": 60, "h": 60}}})");
        layout["items"]["a"]["blur"] = blur;
        return engine().display().capture(build(layout)).pixels;
    };
    EXPECT_EQ(pixels("soft"), pixels(64));
    EXPECT_EQ(pixels("8"), pixels(8));
    EXPECT_NE(pixels(8), pixels(64));
    EXPECT_NE(pixels(false), pixels(64));
}

TEST_F(HouseLayout, TheBadgeFillsItsStarsByTenths) {
    // Which frame of the sheet each star shows, told by where it reads the texture.
    const auto tenthsOf = [this](const Json& rating) {
        // A rating_show of 0 still shows the badge, since 0 counts as true.
        creative.update({{"rating_show", 0}, {"rating_value", rating}});
        build(parse(R"({"items": [{"type": "rating"}]})"));
        std::vector<int> tenths;
        for (const Seen& star : all("star_rate"))
            tenths.push_back(static_cast<int>(verticesOf(*star.node).at(0).uv.y * 262 / 24));
        return tenths;
    };
    // Four whole stars leave 0.25, which is 2.5 tenths and rounds up to 3. For 4.96 the 9.6 tenths
    // round to a full star. Ratings beyond the ends are held to five full or five empty stars, and
    // one that is no number gives no stars.
    EXPECT_THAT(tenthsOf(4.25), ElementsAre(10, 10, 10, 10, 3));
    EXPECT_THAT(tenthsOf("1.7"), ElementsAre(10, 7, 0, 0, 0));
    EXPECT_THAT(tenthsOf(4.96), ElementsAre(10, 10, 10, 10, 10));
    EXPECT_THAT(tenthsOf(1e300), ElementsAre(10, 10, 10, 10, 10));
    EXPECT_THAT(tenthsOf("good"), IsEmpty());
    EXPECT_THAT(tenthsOf(-3), ElementsAre(0, 0, 0, 0, 0));
    EXPECT_NEAR(all("star_rate").front().centre().x, -102.5 + 7 + 5.56, 0.01);
    EXPECT_NEAR(all("star_rate").back().centre().x, -102.5 + 74 - 5.56, 0.01);
}

TEST_F(HouseLayout, TheBadgeCountsUsersInThousands) {
    const Json layout = parse(R"({"items": [{"type": "rating"}]})");
    // The groups of three are counted in the whole part alone: the sign stays in front, and the
    // digits after the point are left together.
    const std::vector<std::pair<Json, std::string>> cases{
        {1234567, "1 234 567"}, {"-123456", "-123 456"}, {999, "999"}, {1234.5678, "1 234.5678"}};
    for (const auto& [users, text] : cases) {
        creative.update({{"users_show", true}, {"users_value", users}});
        build(layout);
        EXPECT_EQ(all().back().name, text);
    }
    EXPECT_EQ(get("person_icon").bounds, (Box{-21.5F, -11, -10.5F, 0}));
    // Users that are no number take the icon away with the text.
    creative["users_value"] = "many";
    build(layout);
    EXPECT_FALSE(sees("person_icon"));
}

TEST_F(HouseLayout, AnyValueAnywhereInATemplateIsSurvived) {
    Json whole = sampleTemplate()["template"];
    Json& items = whole["layout"]["items"];
    // Fills in members that the sample may lack, so that the loop below also gets to break blurs,
    // custom params and the sizes in the badge.
    items["logo"].update(parse(R"({"effect": {"name": "gaussian_blur", "params": {"vertical": {"size": 3}}},
        "custom_params": {"xScale": 1, "rotation": 0, "color": [1, 1, 1], "blendMode": "add"}, "fix_coords": 1})"));
    items["rating"].update({{"stars_scale", 1}, {"font_size", 9}});
    creative.update({{"rating_show", 1}, {"rating_value", 3}, {"users_show", 1}, {"users_value", 5}});
    // Every item gets a file that exists, so that none is left out just for want of a picture.
    for (const auto& item : items.items()) creative["assets"][item.key()] = "host/a.png";
    build(whole["layout"]);  // keeps the pictures loaded

    std::set<Json::json_pointer> places;
    const Json leaves = whole.flatten();
    for (const auto& leaf : leaves.items()) {
        // Walks from each leaf up to the root, leaving the root itself out: /layout/items/logo/w
        // also adds /layout/items/logo, /layout/items and /layout. The set keeps shared parents
        // from being tried again for every leaf.
        for (Json::json_pointer place(leaf.key()); !place.empty(); place.pop_back()) places.insert(place);
    }
    // The length of the size is infinite or no number as soon as width or height is, so one look
    // covers both. Values of 1e308 are there to provoke this, being far beyond what a float can
    // hold.
    const auto finite = [](const Seen& seen) { return std::isfinite(seen.bounds.size().length()); };
    for (const auto& place : places) {
        for (const Json& value : parse(R"([null, true, "", -1e308, 1e308, [[]], {"a": {}}])")) {
            Json broken = whole;
            broken[place] = value;
            auto* view = ads::house::new_xp_creative_view(
                frame(), stage(), {{320, 480}, creative, broken, picturesFor(broken)});
            // No view is an accepted outcome for a broken template. Where there is one, it has to
            // be painted without trouble and have finite bounds.
            if (view == nullptr) continue;
            verticesOf(*view);
            EXPECT_TRUE(std::ranges::all_of(drive::readScreen(*view), finite)) << place << " " << value;
            view->remove();
            step();
        }
    }
}

// The sample ad, shown by the adapter over the home screen.
class HouseAd : public HouseTest {
protected:
    void open(Options options) {
        startAdapter(std::move(options));
        init();
        // Taken before the load, unlike the count in `before`, which already includes the pictures
        // that the loaded ad holds.
        texturesBeforeLoad = engine().liveCounts().textures;
        load();
        wait(3s);
        keysBlocked.clear();
        // Joins in after the load, so the first event it hears is that of the show. It notes
        // whether the keys were blocked at that moment, which the state afterwards could not tell.
        stage().add<Group>().onEvent("interstitial_event", [this](const Json&) {
            keysBlocked.push_back(static_cast<bool>(frame().KEY_EVENT_BLOCKED));
        });
        before = engine().liveCounts();
        show();
        // Leaves the "displayed" event out of actions(), while keysBlocked keeps its entry. That
        // list is therefore one longer.
        forgetEvents();
    }

    LiveCounts before{};
    int texturesBeforeLoad = 0;  // a loaded ad holds its pictures until it is shown
    // At each of the adapter's events.
    std::vector<bool> keysBlocked;
};

TEST_F(HouseAd, KeepsEveryTouchFromTheGameAndLeavesNothingBehind) {
    // Without the backdrop the game shows through, and without its touch_id the install picture is
    // no button. A tap on the start button beneath must still not reach the game.
    Json seeThrough = sampleTemplate();
    seeThrough["template"]["layout"]["items"].erase("backdrop");
    seeThrough["template"]["layout"]["items"]["install"].erase("touch_id");
    answer(Ask::Template, seeThrough);
    open({.device = "iphone"});
    // The height goes out with fourteen significant digits.
    EXPECT_EQ(asked(Ask::Creative).at(0).query.at("h"), "658.90666666667");
    tap("menu/button_start");
    wait(2s);
    EXPECT_EQ(scene(), scene::kHome);

    down(get(kAdClose).centre());
    // A touch that the system takes away still closes the ad, as lifting the finger would.
    cancel();
    step();
    EXPECT_THAT(actions(), ElementsAre("closed"));
    EXPECT_EQ(engine().liveCounts().nodes, before.nodes);
    EXPECT_EQ(engine().liveCounts().textures, texturesBeforeLoad);
    enterPlayroom();
}

TEST_F(HouseAd, AControlThatWasTouchedActsWhereverTheFingerEnds) {
    for (const bool cancelled : {false, true}) {
        open({.device = "android"});
        const Box bounds = get(kAdAction).bounds;
        down(bounds.centre());
        // The finger ends 20 units outside the button, to the left and below, so the touch belongs
        // to the control it began on.
        move({bounds.xMin - 20, bounds.yMax + 20});
        if (cancelled) {
            cancel();
        } else {
            up();
        }
        step();
        EXPECT_FALSE(sees(kAdClose));
        EXPECT_THAT(urls(), ElementsAre(kStorePage));
        EXPECT_THAT(actions(), ElementsAre("clicked", "closed"));
        // Blocked when the ad appeared, but free again by the time "clicked" is sent, so whoever
        // listens to that event already finds the keys released.
        EXPECT_THAT(keysBlocked, ElementsAre(true, false, false));
    }
}

// The key at 850 ms does nothing, and the one at 1000 ms closes the ad. Neither gets through to
// the game, which would show as an alert.
TEST_F(HouseAd, TheBackKeyClosesItOnlyAfterASecond) {
    for (const char* device : {"android", "desktop"}) {
        open({.device = device});
        wait(850ms);
        backKey();
        EXPECT_TRUE(sees(kAdClose));
        wait(150ms);
        backKey();
        wait(500ms);
        EXPECT_THAT(actions(), ElementsAre("closed"));
        EXPECT_EQ(alert(), nullptr);
        EXPECT_FALSE(frame().KEY_EVENT_BLOCKED);
    }
}

TEST_F(HouseAd, TheStoreOpensOnlyBehindTheGate) {
    open({.device = "android", .set = {{"parental_gate", true}}});
    tap(kAdAction);
    // Longer than the second for which the ad ignores the back key. That the ad stays shows that
    // the gate took the key, and not that it came too early.
    wait(1500ms);
    backKey();
    wait(500ms);
    EXPECT_FALSE(sees("parental_gate/"));
    EXPECT_TRUE(sees(kAdClose));
    EXPECT_TRUE(frame().KEY_EVENT_BLOCKED);
    EXPECT_THAT(urls(), IsEmpty());

    tap(kAdAction);
    wait(1s);
    passGate();
    EXPECT_THAT(urls(), ElementsAre(kStorePage));
    // The first tap, which ended with the gate closed, has left no event: a click counts once the
    // gate is passed.
    EXPECT_THAT(actions(), ElementsAre("clicked", "closed"));
    EXPECT_THAT(keysBlocked, ElementsAre(true, false, false));
}

}  // namespace
}  // namespace kettle::test
