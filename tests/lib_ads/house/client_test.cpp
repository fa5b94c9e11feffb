/*
 * Takes the house ad adapter through whole lives of an ad, from init and load to show, tap and
 * close, against a local server whose answers the tests set. The checks look from outside: at the
 * requests the server got, the events on the bus, the files in xpcache and the colours on screen.
 * An answer has to be in place before the load that asks for it, and an ad that is held has to be
 * shown before the same adapter loads another. The cache folder outlives a restart of the adapter
 * within a test, so a later load may find what an earlier one fetched.
 */
#include <algorithm>
#include <array>
#include <filesystem>
#include <tuple>

#include "desktop/graphics/picture_files.h"
#include "engine/core/workers.h"
#include "engine/display/display.h"
#include "engine/display/group.h"
#include "engine/io/bus.h"
#include "frame/text.h"
#include "house_test.h"
#include "support/phone_disk.h"

namespace kettle::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using Fault = StudioServer::Reply::Fault;

// From `openssl enc -aes-256-cbc -nosalt -md sha256 -a -A -k <ad id>`.
constexpr const char* kIdToken = "2eB4XX6eBNtw7MPJ7XXsPirl+vla/WZubnLamELU6gb3qDwtdkS12bUUl4Zn6sNx";
// Without a salt the same text under the same ad id gives the same token on every run, which is
// what lets the tests compare whole request addresses.
constexpr const char* kOwnSkuToken =
    "2eB4XX6eBNtw7MPJ7XXsPirl+vla/WZubnLamELU6gYZNaHS0sA/5q2bNBdNlGQpVnluGDuVHlZqUIsBSBZavw==";
constexpr const char* kGardenToken =
    "2eB4XX6eBNtw7MPJ7XXsPirl+vla/WZubnLamELU6gaF0n7hLRm1934HwZs/7rc5xTmYgXw5nO88exj83a0Atw==";
constexpr const char* kNilIdToken = "gfOHv1VB/j0qDCeCZRiEQj1fEuPZt29lYaK9PnFts6g56eDUex0BvwW9IdjwaJwR";

class HouseClient : public HouseTest {
protected:
    // May be called several times in one test. The new adapter holds no ad, so its first load is
    // not answered with "already loaded", but it finds the files that an earlier one cached.
    void begin(Options options) {
        startAdapter(std::move(options));
        init();
    }
    void begin() { begin({}); }
    // Takes the files and leaves the folder, so that the adapter already started can go on saving
    // into it.
    void emptyCache() const {
        for (const std::string& name : cached()) std::filesystem::remove(dataFolder() + "/xpcache/" + name);
    }
    // Starts from a fresh sample, so a second call undoes the first instead of adding to it. The
    // pointer may name a member that the sample lacks: it is then created.
    void changeCreative(const char* pointer, const Json& value) {
        Json creative = sampleCreative(server);
        creative[Json::json_pointer(pointer)] = value;
        answer(Ask::Creative, creative);
    }

    // The colour read from the screen at that point of what is seen, its centre by default.
    [[nodiscard]] std::array<int, 3> colourAt(const Seen& seen, Vec2 offset = {}) const {
        const Display& display = engine().display();
        const Bitmap screen = display.capture(display.root());
        // The capture counts its pixels from the top left corner of the view, while items are
        // placed from its middle. The corner is therefore taken away first, in units, and the rest
        // turned into pixels.
        const Vec2 pixel =
            (seen.centre() + offset - display.view().pointAt(anchor::kTopLeft)) * display.pixelsPerUnit();
        // Rows follow one another with four bytes a pixel: in a screen 100 wide, the pixel at x 3,
        // y 2 starts at 4 × (2 × 100 + 3) = 812. The fourth byte, the alpha, is left out of the
        // result.
        const std::size_t at =
            4 * (static_cast<std::size_t>(pixel.y) * screen.width + static_cast<std::size_t>(pixel.x));
        return std::array<int, 3>{screen.pixels.at(at), screen.pixels.at(at + 1), screen.pixels.at(at + 2)};
    }
    // Items of 60 × 60 in front of all the others, side by side, each showing a picture of its own that the
    // server has; the last `extra` items, controls say, come after them.
    void serveInFront(const std::vector<std::pair<std::string, Json>>& pictures, const std::string& png,
                      const Json& extra = Json::object()) {
        Json creative = sampleCreative(server);
        Json layout = sampleTemplate();
        Json& items = layout["template"]["layout"]["items"];
        // The centres stand 100 apart, at -150, -50, 50 and 150 for four pictures, which leaves
        // gaps of 40 between items 60 wide. A colour read near the middle of one is thus not
        // touched by its neighbour.
        float x = -150;
        for (const auto& [name, item] : pictures) {
            const std::string path = "/x/" + name + ".png";
            creative["assets"]["assets"][name] = server.host() + path;
            items[name] = {{"asset", name}, {"w", 60}, {"h", 60}, {"x", x}, {"z", 9}, {"layer", "front"}};
            // Comes after the common members, so that a test can add a blur or override any of
            // them for one picture.
            items[name].update(item);
            // The creative names the plain address, but the client asks for the one with the
            // suffix of its screen: with "-hd", /x/q_blur.png is asked for as /x/q_blur-hd.png.
            // The adapter must be started before this, or the suffix is not yet that of the
            // device.
            server.onPicture(replaceAll(path, ".png", frame().suffix + ".png"), png);
            x += 100;
        }
        items.update(extra);
        answer(Ask::Creative, creative);
        answer(Ask::Template, layout);
    }
    // Places count from 1, in the stacking order.
    [[nodiscard]] static int placeAfterTheSample(int more) {
        // With n items in the sample, 4 gives n + 4, the place of the fourth item served in front
        // of them. This holds as long as the added items stack above the sample's own.
        return static_cast<int>(sampleTemplate()["template"]["layout"]["items"].size()) + more;
    }
    // The template stays, because show() ends in "Creative data error" when the whole cache is
    // gone, whereas missing picture files do it no harm once the ad is loaded.
    void removeCachedPictures() const {
        for (const std::string& name : cached()) {
            if (!name.ends_with(".json")) std::filesystem::remove(dataFolder() + "/xpcache/" + name);
        }
    }

    // Takes part only in a test that hands it over in its options.
    PhoneDisk disk;
};

// A picture of `side` pixels square: red at the left, blue at the right.
std::string redAndBlue(int side) {
    // At a side of 32, columns 0 to 15 are red and 16 to 31 blue. Such a sharp edge in the middle
    // is what shows a blur: near it a blurred picture has some of both colours.
    Bitmap bitmap{side, side, {}};
    bitmap.pixels.reserve(std::size_t{4} * side * side);
    for (int i = 0; i < side * side; ++i) {
        const std::uint8_t red = i % side < side / 2 ? 255 : 0;
        bitmap.pixels.insert(bitmap.pixels.end(), {red, 0, static_cast<std::uint8_t>(255 - red), 255});
    }
    return desktop::encodePng(bitmap).value();
}

// Follows one ad from start to store. The url_params of the load go out with the creative request
// alone, and neither the template request nor the pings carry them.
TEST_F(HouseClient, TellsTheServerOfTheDeviceAndOfEachStepOfAnAd) {
    begin({.device = "tablet"});
    EXPECT_EQ(load({.pid = "42", .fields = {{"url_params", "&lane=2"}}})["success"], true);
    show();
    tap(kAdAction);
    step(3);

    const std::string base =
        std::string(kPath) + "?o=portrait&s=play&aaid=" + kIdToken +
        "&w=384&h=480&a=42&q=-hd&app_version=1.35&app_version_string=1.35&build=unknown&api=30";
    std::vector<std::string> targets;
    for (const auto& request : server.requests(kPath)) targets.push_back(request.target);
    // The whole list is compared, so one request too many fails as well as one missing, but the
    // order of arrival is left open. The ping for the click differs from the other two by the
    // token of the advertised product.
    EXPECT_THAT(targets,
                testing::UnorderedElementsAre(std::string(kPath) + "?ref=ref&asku=" + kOwnSkuToken,
                                              base + "&lane=2", base + "&tpl=tall.json",
                                              base + "&cn=loaded&rid=71", base + "&cn=displayed&rid=71",
                                              base + "&cn=clicked&rid=71&asku=" + kGardenToken));
    EXPECT_THAT(actions(), ElementsAre("preload", "displayed", "clicked", "closed"));
    EXPECT_THAT(urls(), ElementsAre(kStorePage));
    EXPECT_THAT(cached(), ElementsAre("backdrop-hd.png", "close-hd.png", "hero-hd.png", "install-hd.png",
                                      "logo-hd.png", "tall.json"));
}

// With the sku taken out of the creative, the ping for the click ends at the request id and has no
// asku member. An empty suffix still leaves its q member in the address, as "&q=&".
TEST_F(HouseClient, ACoarseScreenGetsPlainPicturesAndNoAdIdMeansTheNilOne) {
    changeCreative("/assets/sku", nullptr);
    startAdapter({.device = "android-old", .set = {{"network_mode", "https://"}}}, std::nullopt);
    init();
    load();
    show();
    tap(kAdAction);
    step(3);
    EXPECT_THAT(cached(), Contains("logo.png"));
    EXPECT_THAT(asked(Ask::Creative).at(0).target,
                testing::AllOf(HasSubstr(kNilIdToken), HasSubstr("&q=&"), EndsWith("&api=19")));
    EXPECT_THAT(asked(Ask::Ping).back().target, EndsWith("&cn=clicked&rid=71"));
}

TEST_F(HouseClient, StartsOnceAndOnlyWithAUsableCacheFolder) {
    // A plain file under the name of the folder keeps the folder from being made, so the init
    // inside begin() fails.
    writeFile("xpcache", "in the way");
    begin();
    EXPECT_EQ(load()["info"], "not initialized");
    EXPECT_THAT(server.requests(kPath), IsEmpty());

    std::filesystem::remove(dataFolder() + "/xpcache");
    // The failure before has not used up the start: the first of these two calls succeeds and asks
    // for the referrer, and the second reports success without asking again.
    init();
    init();
    std::vector<Json> results;
    for (const Json& event : busEvents("lib_ads_event"))
        results.push_back(Json::array({event["success"], json::field(event, "info")}));
    EXPECT_EQ(
        Json(results),
        *json::decode(R"([[false, "Cache directory error"], [true, null], [true, "Already inititalized"]])"));
    EXPECT_EQ(load()["success"], true);
    EXPECT_THAT(asked(Ask::Referrer), SizeIs(1));
}

// The confirmation is kept in a file, so it holds for adapters started later.
TEST_F(HouseClient, SendsTheReferrerPingAtEveryStartUntilItIsConfirmed) {
    // The first three do not confirm: one is cut off, one has status 500 in spite of its body, and
    // one says false. The fourth does, since a success of 0 counts as true here and only false or
    // a missing value would not. The fifth start therefore asks nothing, which makes 4 requests
    // for 5 starts.
    const std::vector<StudioServer::Reply> replies{{.body = "{}", .fault = Fault::CutOff},
                                                   {.status = 500, .body = R"({"success": true})"},
                                                   {.body = R"({"success": false})"},
                                                   {.body = R"({"success": 0})"},
                                                   {.body = "not asked for"}};
    for (const StudioServer::Reply& next : replies) {
        reply(Ask::Referrer, next);
        begin();
        step(3);
    }
    EXPECT_THAT(asked(Ask::Referrer), SizeIs(4));
    EXPECT_EQ(readJson("lab_ref.json"), Json({{"checked", true}}));
}

// The app id 42 is the first one given, and the later load with 99 still asks with 42.
TEST_F(HouseClient, HoldsOneAdForItsFirstAppIdUntilItIsShown) {
    begin();
    adapter->load_interstitial({});
    // Comes before the first load has had an answer, so there is nothing to show and no event
    // either.
    show();
    EXPECT_THAT(actions(), IsEmpty());

    // The second load replaces the first, which is never answered.
    adapter->load_interstitial({.pid = "42"});
    load({.pid = "99"});
    EXPECT_EQ(asked(Ask::Creative).back().query.at("a"), "42");
    // Also drops the "loaded" ping of this ad, which is why the list of pings at the end starts
    // with "displayed".
    server.forgetRequests();
    EXPECT_EQ(load()["info"], "already loaded");
    EXPECT_THAT(server.requests(kPath), IsEmpty());

    show();
    tap(kAdClose);
    // The ad was used up by the first show(), so this one adds no event. Of the two "preload"
    // events, one answers the loads that replaced each other and the other is the "already
    // loaded".
    show();
    EXPECT_THAT(actions(), ElementsAre("preload", "preload", "displayed", "closed"));
    EXPECT_THAT(pings(), ElementsAre("displayed 71"));
}

// A shown ad is no longer held, so the next may load behind it. The click must still go out with
// request id 71, that of the ad on screen, though "next" is by then the latest one known.
TEST_F(HouseClient, AClickCountsForTheAdOnScreenWhileTheNextOneLoads) {
    begin();
    load();
    show();
    changeCreative("/request_id", "next");
    load();
    tap(kAdAction);
    step(3);
    EXPECT_THAT(pings(), ElementsAre("loaded 71", "displayed 71", "loaded next", "clicked 71"));
}

TEST_F(HouseClient, FetchesOnlyWhatTheCacheLacks) {
    begin();
    load();
    // Taken from the cache and not from the server's answer, because the client keeps the template
    // in a form of its own: the inner "template" member without the envelope around it.
    const std::string good = *readFile("xpcache/tall.json");
    // The stored template will do when its version is at least the one needed, be that a number or
    // a string of digits: 2 and "1" fetch nothing, 3 fetches once. No needed version, a file cut
    // short and JSON that is not an object each lead to a fetch too. The fetched template is not
    // held against the needed version, so the case of 3 loads although it gets the same template
    // again.
    const struct {
        Json needed;
        std::string stored;
        std::size_t fetches;
    } cases[] = {{2, good, 0},       {"1", good, 0},    {3, good, 1},
                 {nullptr, good, 1}, {2, "{\"vers", 1}, {2, "[2]", 1}};
    for (const auto& test : cases) {
        SCOPED_TRACE(json::encode(test.needed) + " " + test.stored.substr(0, 8));
        writeFile("xpcache/tall.json", test.stored);
        changeCreative("/assets/tpl_version", test.needed);
        // A new adapter for each case, since the one before still holds its ad and would answer
        // "already loaded" without looking at the cache.
        begin();
        server.forgetRequests();
        EXPECT_EQ(load()["success"], true);
        EXPECT_THAT(asked(Ask::Template), SizeIs(test.fetches));
        EXPECT_THAT(server.requests("/x/logo-hd.png"), IsEmpty());
        EXPECT_EQ(readFile("xpcache/tall.json"), good);
    }
}

TEST_F(HouseClient, SaysWhyAnAnswerGaveNoAdAndKeepsTheCachedTemplate) {
    // Cases without details expect none in the event. The one with a success of "" gets past that
    // check, as an empty string counts as true, and asks for template version 1, which the stored
    // file has. It therefore goes on without a template request and ends at the assets, which are
    // no object.
    const struct {
        Ask ask;
        StudioServer::Reply reply;
        const char* info;
        Json details;
    } cases[] = {
        {Ask::Creative, {.status = 503}, "creative status: 503"},
        {Ask::Creative, {.body = "<html>"}, "Creative request failed"},
        {Ask::Creative,
         {.body = R"({"success": false, "info": "sold out"})"},
         "Creative request failed",
         "sold out"},
        {Ask::Creative, {.body = R"({"success": true, "assets": 7})"}, "Error: template failed"},
        {Ask::Creative,
         {.body = R"({"success": "", "assets": {"template": "tall.json", "tpl_version": 1, "assets": 7}})"},
         "Error: missing assets data"},
        {Ask::Template, {.status = 404}, "template status: 404"},
        {Ask::Template, {.status = 304}, "Error: layout template failed"},
        {Ask::Template,
         {.body = R"({"template": {}, "info": "gone"})"},
         "Error: layout template failed",
         "gone"},
        {Ask::Template,
         {.body = R"({"success": true, "template": "text"})"},
         "Error: layout template failed"},
    };
    writeFile("xpcache/tall.json", R"({"version": 1})");
    begin();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.reply.body);
        // Puts back the good answers that the case before replaced, so that one reply at a time is
        // at fault.
        serveSample();
        reply(test.ask, test.reply);
        const Json event = load();
        EXPECT_EQ(event["success"], false);
        EXPECT_EQ(event["info"], test.info);
        EXPECT_EQ(json::field(event["_event"], "details"), test.details);
    }
    // For a body cut off the test asks just for some text, not for its wording. What counts is
    // that the partial template has not taken the place of the stored one.
    reply(Ask::Template, {.body = json::encode(sampleTemplate()), .fault = Fault::CutOff});
    EXPECT_NE(load()["info"], "");
    EXPECT_EQ(readFile("xpcache/tall.json"), R"({"version": 1})");
    EXPECT_THAT(pings(), IsEmpty());
}

// All the loads run on one adapter: a failed load holds no ad, so the next one starts afresh.
TEST_F(HouseClient, APictureThatIsRefusedOrCannotBeDrawnLeavesNoFileAndNoAd) {
    const std::string png = resource("menu/logo.png");
    struct Case {
        StudioServer::Reply reply;
        testing::Matcher<std::string> info;
    };
    // The content type has to match as a whole, so "image/png; q=1" is refused although it names
    // the right type. A 304 is an error like a 404, for there is no picture in it.
    std::vector<Case> cases{
        {{.body = png, .contentType = "image/jpeg"}, "asset content_type error: image/jpeg"},
        {{.body = png, .contentType = "image/png; q=1"}, "asset content_type error: image/png; q=1"},
        {{.status = 404, .body = png, .contentType = "image/png"}, "asset status: 404"},
        {{.status = 304, .contentType = "image/png"}, "asset status: 304"},
        {{.body = png, .contentType = "image/png", .fault = Fault::CutOff}, Not(IsEmpty())},
    };
    // These come with the right status and type, so only an attempt to decode them can tell that
    // they are no use.
    for (const auto& [what, body] : undrawablePictures())
        cases.push_back({{.body = body, .contentType = "image/png"}, "asset image error"});
    begin();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.reply.body.substr(0, 16));
        server.on("/x/logo-hd.png", test.reply);
        EXPECT_THAT(load()["info"].get<std::string>(), test.info);
        EXPECT_THAT(cached(), Not(Contains("logo-hd.png")));
    }
    show();
    EXPECT_FALSE(sees(kAdClose));
    EXPECT_THAT(pings(), IsEmpty());

    serveSample();
    EXPECT_EQ(load()["success"], true);
    // The requests have not been forgotten since the start. One for the hero shows that a good
    // picture is kept through the failures of another, and the logo was asked for once in each
    // case and once more now.
    EXPECT_THAT(server.requests("/x/hero-hd.png"), SizeIs(1));
    EXPECT_THAT(server.requests("/x/logo-hd.png"), SizeIs(cases.size() + 1));
}

TEST_F(HouseClient, ADiskWithoutRoomForItsPicturesGivesNoAd) {
    constexpr std::size_t kRoomForTheTemplate = 4 << 10;  // and for no picture
    // 4 << 10 is 4096 bytes. The room has to be set before the load, so that the template still
    // fits and the first picture saved does not.
    disk.leaveRoom(kRoomForTheTemplate);
    expectError("cannot save xpcache/");
    begin({.disk = &disk});
    const Json event = load();
    EXPECT_EQ(event["success"], false);
    EXPECT_EQ(event["info"], "Cache directory error");
    EXPECT_THAT(cached(), ElementsAre("tall.json"));
    show();
    EXPECT_FALSE(sees(kAdClose));
    EXPECT_THAT(pings(), IsEmpty());
    std::size_t fetched = 0;
    for (const char* picture : {"backdrop", "logo", "hero", "install", "close"})
        fetched += server.requests(std::string("/x/") + picture + "-hd.png").size();
    EXPECT_EQ(fetched, 1) << "the load ends with the first picture that cannot be kept";
}

// The view draws each picture from the file fetched for it, which no template or damaged file beside it can
// take the place of. Each ad is whole or is none.
TEST_F(HouseClient, AnAdShowsOnlyWhenItsViewDrawsEachPictureFromItsOwnFile) {
    const std::string png = resource("menu/logo.png");
    constexpr int kSide = 64;
    // 4 × 64 × 64 gives 16384 bytes. Counting modulo 251, a prime, keeps the pattern out of step
    // with the rows of 256 bytes, so no two neighbouring rows are alike and the JPEG has data
    // enough to be cut.
    Bitmap noise{kSide, kSide, std::vector<std::uint8_t>(4 * kSide * kSide)};
    for (std::size_t i = 0; i < noise.pixels.size(); ++i)
        noise.pixels[i] = static_cast<std::uint8_t>(i % 251);
    const std::string jpeg = desktop::encodeJpeg(noise).value();
    const std::string cutJpeg = jpeg.substr(0, jpeg.size() - 40);  // in its data
    const struct {
        const char* what;
        std::string templateName;
        std::string path;                 // of one more picture, which the layout shows
        std::string served;               // from its address for this screen
        std::optional<std::string> info;  // of the failed load; none when the ad shows
        std::string stored;               // what the cache holds of it beforehand
    } cases[] = {
        {"the template in a picture's file", "logo-hd.png", "", "", "Error: layout template failed"},
        {"the template in the file of a picture without an extension", "plain", "/x/plain", png,
         "Error: layout template failed"},
        {"the template in the fine file of a picture without an extension", "art-hd", "/x/art", png,
         std::nullopt},
        {"the template in the fine file of a JPEG", "art-hd.jpg", "/x/art.jpg", png, std::nullopt},
        {"a name with two endings", "tall.json", "/x/a.png.png", png, std::nullopt},
        {"a JPEG cut off", "tall.json", "/x/photo.jpg", cutJpeg, "asset image error"},
        {"a JPEG cut off in the cache", "tall.json", "/x/photo.jpg", jpeg, std::nullopt, cutJpeg},
    };
    begin();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        emptyCache();
        server.forgetRequests();
        Json creative = sampleCreative(server);
        Json layout = sampleTemplate();
        creative["assets"]["template"] = test.templateName;
        // Only ".png" in small letters gets the suffix, and at each place where it stands:
        // /x/a.png.png is fetched from /x/a-hd.png-hd.png, while /x/art and /x/art.jpg stay as
        // they are. A template named art-hd thus has a file of its own beside the picture art, but
        // one named plain would share the file of the picture plain.
        const std::string fetched = replaceAll(test.path, ".png", "-hd.png");
        // For an empty path rfind finds nothing, and adding 1 to its result wraps to 0, so the
        // name is just "xpcache/". No picture is added in that case.
        const std::string shownAs = "xpcache/" + fetched.substr(fetched.rfind('/') + 1);
        if (!test.path.empty()) {
            creative["assets"]["assets"]["extra"] = server.host() + test.path;
            layout["template"]["layout"]["items"]["extra"] = {
                {"asset", "extra"}, {"w", 60}, {"h", 60}, {"z", 5}};
            server.onPicture(fetched, test.served);
            // The damaged file is there before the load. It must be noticed and fetched again, as
            // the comparison with the served bytes below shows.
            if (!test.stored.empty()) writeFile(shownAs, test.stored);
        }
        answer(Ask::Creative, creative);
        answer(Ask::Template, layout);

        const Json event = load();
        EXPECT_EQ(event["success"], !test.info);
        EXPECT_EQ(json::field(event, "info"), test.info ? Json(*test.info) : Json());
        show();
        if (test.info) {
            EXPECT_FALSE(sees("xpcache/"));
            EXPECT_THAT(pings(), IsEmpty());
            continue;
        }
        for (const Seen& seen : all("xpcache/")) EXPECT_FALSE(seen.missing) << seen.name;
        EXPECT_TRUE(sees(shownAs));
        // Written as a truth and not as EXPECT_EQ, so that a failure prints the message instead of
        // the bytes of a picture.
        EXPECT_TRUE(readFile(shownAs) == test.served) << "it holds the whole picture";
        // Ends the ad before the next case, which loads with the same adapter.
        tap(kAdClose);
        EXPECT_THAT(pings(), ElementsAre("loaded 71", "displayed 71"));
    }
}

// Two pictures whose names differ only by the fine screens' suffix, as "art" at /x/art.jpg and "bg" at
// /x/art-hd.jpg: on either kind of screen each is drawn in its own colour, whatever its ending.
TEST_F(HouseClient, EachOfTwoPicturesThatDifferByTheSuffixIsDrawnInItsOwnColour) {
    constexpr int kSide = 32;
    const auto picture = [](bool jpeg, std::uint8_t red, std::uint8_t blue) {
        Bitmap flat{kSide, kSide, {}};
        for (int i = 0; i < kSide * kSide; ++i) flat.pixels.insert(flat.pixels.end(), {red, 0, blue, 255});
        return (jpeg ? desktop::encodeJpeg(flat) : desktop::encodePng(flat)).value();
    };

    // The first device has an empty suffix and the second "-hd", so the same two addresses lead to
    // different files: on the tablet art.png and art-hd.png are kept as art-hd.png and
    // art-hd-hd.png.
    for (const char* device : {"android-old", "tablet"}) {
        begin({.device = device, .set = {{"network_mode", "https://"}}});
        const bool fine = !frame().suffix.empty();
        for (const std::string ending : {"", ".png", ".PNG", ".jpg", ".jpeg"}) {
            SCOPED_TRACE(testing::Message() << device << ", ending \"" << ending << "\"");
            emptyCache();
            server.forgetRequests();
            const bool jpeg = ending.starts_with(".j");
            Json creative = sampleCreative(server);
            Json layout = sampleTemplate();
            // The red part also gives the blue one, as 255 - red: art is 255, 0, 0 and bg is 0, 0,
            // 255. Their x of -80 and 80 tells them apart later, whatever their files are called.
            for (const auto& [name, path, red, x] : {std::tuple{"art", "/x/art" + ending, 255, -80},
                                                     std::tuple{"bg", "/x/art-hd" + ending, 0, 80}}) {
                creative["assets"]["assets"][name] = server.host() + path;
                layout["template"]["layout"]["items"][name] = {
                    {"asset", name}, {"w", 60}, {"h", 60}, {"x", x}, {"z", 9}, {"layer", "front"}};
                // From where the server is asked for it on this screen.
                const std::string fetched = fine ? replaceAll(path, ".png", "-hd.png") : path;
                server.onPicture(fetched, picture(jpeg, static_cast<std::uint8_t>(red),
                                                  static_cast<std::uint8_t>(255 - red)));
            }
            answer(Ask::Creative, creative);
            answer(Ask::Template, layout);
            ASSERT_EQ(load()["success"], true);
            show();

            std::vector<Seen> pair = all("xpcache/art");
            ASSERT_THAT(pair, SizeIs(2));
            // From left to right, so art comes first whichever was drawn first.
            std::ranges::sort(pair, {}, [](const Seen& seen) { return seen.centre().x; });
            EXPECT_NE(pair[0].name, pair[1].name);
            const std::array<int, 3> art = colourAt(pair[0]);
            const std::array<int, 3> bg = colourAt(pair[1]);
            // The bounds leave room for the losses of a JPEG, whose colours come back close to 255
            // and 0 but not exact.
            EXPECT_GT(art[0], 200) << "art is red";
            EXPECT_LT(art[2], 60);
            EXPECT_LT(bg[0], 60) << "bg is blue";
            EXPECT_GT(bg[2], 200);
            tap(kAdClose);
            EXPECT_THAT(pings(), ElementsAre("loaded 71", "displayed 71"));
        }
        adapter.reset();
        quit();
    }
}

// The pictures are unpacked, and blurred as the template asks, by an item or by a control over it, before the
// ad is loaded; showing it decodes nothing, so it shows them even when their files have gone since.
TEST_F(HouseClient, AShownAdDrawsThePicturesUnpackedForItBlurAndAll) {
    begin();
    const Json gaussian = {{"name", "gaussian_blur"},
                           {"params", {{"horizontal", {{"size", 16}}}, {"vertical", {{"size", 16}}}}}};
    // Four copies of one picture: one left sharp, and one each blurred by its own member, by an
    // effect and by a control. The control names its target by place, the fourth after the
    // sample's items, so a picture added before s_control would need another number.
    serveInFront({{"p_sharp", Json::object()},
                  {"q_blur", {{"blur", 16}}},
                  {"r_effect", {{"effect", gaussian}}},
                  {"s_control", Json::object()}},
                 redAndBlue(32),
                 {{"t",
                   {{"type", "control"},
                    {"z", 10},
                    {"object", "items"},
                    {"object_id", placeAfterTheSample(4)},
                    {"blur", 16}}}});
    ASSERT_EQ(load()["success"], true);
    removeCachedPictures();
    show();

    for (const Seen& seen : all("xpcache/")) EXPECT_FALSE(seen.missing) << seen.name;
    // Five units left of the middle of 60 fall on column 13 of the 32, since 25 / 60 × 32 is about
    // 13.3. That is still red in the sharp picture, and near enough to the edge at 16 for a blur
    // to bring in blue.
    const auto leftOfTheMiddle = [this](const char* name) { return colourAt(get(name), {-5, 0}); };
    const std::array<int, 3> sharp = leftOfTheMiddle("xpcache/p_sharp");
    EXPECT_GT(sharp[0], 220);
    EXPECT_LT(sharp[2], 35);
    for (const char* blurred : {"xpcache/q_blur", "xpcache/r_effect", "xpcache/s_control"}) {
        const std::array<int, 3> colour = leftOfTheMiddle(blurred);
        EXPECT_THAT((std::array{colour[0], colour[2]}),
                    testing::Each(testing::AllOf(testing::Gt(40), testing::Lt(215))))
            << blurred << ": red and blue run into each other";
    }
    tap(kAdClose);
    EXPECT_THAT(pings(), ElementsAre("loaded 71", "displayed 71"));
}

// At their own pace here, as on a phone: large pictures take a while to unpack, but a load that replaces the
// one under way, the game's going to the background (which its return takes back) and the ad's end each
// free the workers in a fraction of that while. The bound is a share of the whole unpacking, measured on
// the same machine just before, so that a busy machine slows both alike.
TEST_F(HouseClient, TheUnpackingOfItsPicturesEndsSoonAfterNobodyWaitsForIt) {
    constexpr int kSide = 1024;
    const auto now = [] { return std::chrono::steady_clock::now(); };
    const auto realTime = [&](const std::function<void()>& what) {
        const auto start = now();
        what();
        return now() - start;
    };
    begin({.diskPace = true});
    const std::vector<std::pair<std::string, Json>> large{
        {"large_a", {{"blur", 64}}}, {"large_b", {{"blur", 64}}}, {"large_c", {{"blur", 64}}}};
    serveInFront(large, redAndBlue(kSide));
    const auto loadAndShow = [&] {
        // The assertion inside leaves just this lambda when it fails, not the whole test.
        adapter->load_interstitial({.pid = "42"});
        ASSERT_TRUE(answered(actions().size()));
        show();
        tap(kAdClose);
    };
    // The first run pays for the download and the check of the files. The second finds both done,
    // so the time taken from it is nearly all unpacking.
    loadAndShow();  // fetched and checked
    const auto whole = realTime(loadAndShow);

    enum class End { ANewLoad, TheBackground, TheAdsEnd };
    // The order matters: the last case destroys the adapter, which the other two need.
    for (const End end : {End::ANewLoad, End::TheBackground, End::TheAdsEnd}) {
        SCOPED_TRACE(static_cast<int>(end));
        // Brings back the answer that the new load of the first case replaced with a 503.
        serveInFront(large, redAndBlue(kSide));
        adapter->load_interstitial({.pid = "42"});
        Workers& workers = engine().workers();
        // Until its pictures are being unpacked, which holds memory beside the game; their checks are kept.
        while (workers.memory().lent() == 0) step();
        // Counted while the load is still open, so that after the return the test can wait for the
        // answer to this very load.
        const std::size_t before = actions().size();
        switch (end) {
            case End::ANewLoad:
                reply(Ask::Creative, {.status = 503});
                EXPECT_EQ(load()["info"], "creative status: 503") << "and the load before it has no answer";
                break;
            case End::TheBackground: engine().send(SystemEvent::Suspend); break;
            case End::TheAdsEnd: adapter.reset(); break;
        }
        // The wait for the workers is what is measured: work that nobody has stopped would take
        // about as long as the whole.
        EXPECT_LT(realTime([&workers] { workers.finish(); }), whole / 4);
        if (end == End::TheBackground) {
            engine().send(SystemEvent::Resume);
            ASSERT_TRUE(answered(before));
            EXPECT_EQ(busEvents("interstitial_event").back()["success"], true);
            show();
            EXPECT_TRUE(sees("xpcache/large_a"));
            tap(kAdClose);
        }
    }
}

// Two pictures of one creative that would be kept in one file cannot both be drawn: there is no ad.
TEST_F(HouseClient, TwoPicturesOfOneFileGiveNoAd) {
    begin();
    Json creative = sampleCreative(server);
    // A cached picture is named by the last part of its address alone, so /x/logo.png and
    // /y/logo.png both lead to logo-hd.png. The error gives the address as it stands in the
    // creative, without the suffix.
    creative["assets"]["assets"]["other_logo"] = server.host() + "/y/logo.png";
    answer(Ask::Creative, creative);
    EXPECT_EQ(load()["info"], "Error: bad asset data" + server.host() + "/y/logo.png");
    show();
    EXPECT_FALSE(sees("xpcache/"));
    EXPECT_THAT(pings(), IsEmpty());
}

TEST_F(HouseClient, ANameThatIsNoPlainFileNameFailsTheLoadAndWritesNothing) {
    begin();
    // The list of files and the session are read after this second, so that what the start itself
    // writes has had time to get there and is not laid to the loads.
    wait(1s);
    const std::vector<std::string> before = listFiles();
    const auto session = readFile("session.dat");
    // Besides paths, the list has names that are empty, too long for a file, broken by a new line,
    // or no string. Each is refused before anything is saved, be it a template or a picture.
    for (const Json& name : Json{"../session.dat", "/tmp/t.json", "a/b", "..", "", "a\\b", "a\nb",
                                 std::string(300, 'n'), true}) {
        changeCreative("/assets/template", name);
        EXPECT_EQ(load()["info"], "Error: template failed") << name;
    }
    for (const Json& path : Json{"", "host/x/", "host/x/..", "host/..\\..\\a.png", "host/.png", 7}) {
        changeCreative("/assets/assets/zebra", path);
        EXPECT_EQ(load()["info"], "Error: bad asset data" + json::textForm(path));
    }
    EXPECT_EQ(listFiles(), before);
    EXPECT_EQ(readFile("session.dat"), session);
}

TEST_F(HouseClient, AnAdThatCannotBeBuiltIsUsedUpAndLeavesTheScreenAlone) {
    Json layoutless = sampleTemplate();
    layoutless["template"].erase("layout");
    answer(Ask::Template, layoutless);
    begin();
    load();
    show();
    EXPECT_EQ(busEvents("NilopaAdsEvent").back()["info"], "Creative creation error");

    // Without this the template that has no layout would be found in the cache and used again.
    emptyCache();
    serveSample();
    load();
    // Now the ad is loaded but its files are gone when it is to be shown. That the load before
    // went ahead shows that the first failed show() had used up its ad.
    emptyCache();
    show();
    EXPECT_EQ(busEvents("NilopaAdsEvent").back()["info"], "Creative data error");
    EXPECT_THAT(actions(), ElementsAre("preload", "preload"));
    // A failed show must leave the keys and the touches to the game, so the test goes on into the
    // playroom as a player would.
    EXPECT_FALSE(frame().KEY_EVENT_BLOCKED);
    enterPlayroom();
}

// A template refreshed between the load and the show, here with a blur on the hero, would ask for pictures
// other than those that were unpacked.
TEST_F(HouseClient, AnAdIsDrawnFromTheTemplateThatItsPicturesWereUnpackedFor) {
    begin();
    ASSERT_EQ(load()["success"], true);
    Json refreshed = sampleTemplate()["template"];
    refreshed["layout"]["items"]["hero"]["blur"] = 8;
    // Written as the cache keeps it, without the envelope of the server's answer. The blur makes
    // the hero a different picture from the one unpacked, so a view built from this file would
    // have no picture for it.
    writeFile("xpcache/tall.json", refreshed.dump());
    show();
    EXPECT_EQ(actions().back(), "displayed");
    for (const char* item : {"xpcache/backdrop", "xpcache/hero", "xpcache/install", "xpcache/close"})
        EXPECT_FALSE(get(item).missing) << item;
}

TEST_F(HouseClient, OnlyADebugBuildClosesTheAdOnAnEvent) {
    for (const bool debug : {false, true}) {
        begin({.debug = debug});
        load();
        show();
        engine().bus().dispatch({{"name", "debug_close_creative"}, {"clicked", true}});
        EXPECT_EQ(sees(kAdClose), !debug);
    }
    // These are the events of the second round, whose adapter is a debug one. The "clicked" comes
    // from the member of that name in the dispatched event.
    EXPECT_THAT(actions(), ElementsAre("preload", "displayed", "clicked", "closed"));
}

TEST_F(HouseClient, TheDebugPanelTakesAnAdFromStartToScreen) {
    // Starts without init(), which is left to the panel's own button. The first question therefore
    // gets the answer false.
    startAdapter({.debug = true});
    adapter->test(stage(), {});
    tap("Interstitial ready");
    EXPECT_TRUE(logged("interstitial ready: false"));
    tap("Init");
    tap("Load interstitial");
    wait(500ms);
    tap("Interstitial ready");
    EXPECT_TRUE(logged("interstitial ready: true"));
    tap("Show interstitial");
    EXPECT_THAT(actions(), ElementsAre("is_loaded", "preload", "is_loaded", "displayed"));
}

}  // namespace
}  // namespace kettle::test
