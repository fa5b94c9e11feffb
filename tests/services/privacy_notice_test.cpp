/*
 * Runs the game against a test server that answers the notice request at kPath, and checks the bar
 * with its text, the question behind a tap, the reports back and the marker file. The answer has
 * to be in place before the game asks for it. actions() then tells that first request from the
 * reports after it. The last test drives EuPolicy directly instead.
 */
#include "engine/display/display.h"
#include "engine/display/group.h"
#include "services/eu_policy.h"
#include "services_test.h"
#include "support/recorded_ads.h"

namespace kettle::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kPath = "/get_gdpr_config.php";
constexpr const char* kMarker = "gdpr_notice.json";
constexpr const char* kBarClose = "gdpr_notice/cancel";

class PrivacyNoticeTest : public ServicesTest {
protected:
    void answerWith(const Json& config) { server.onJson(kPath, config.dump()); }

    [[nodiscard]] std::vector<std::string> actions() const {
        std::vector<std::string> found;
        // A copy of the request, since operator[] adds an empty value for a missing key: a request
        // without an action is listed as "".
        for (auto request : server.requests(kPath)) found.push_back(request.query["action"]);
        return found;
    }
};

TEST_F(PrivacyNoticeTest, ShowsOncePerInstallBelowTheNotch) {
    // In a raw string \n stays a backslash and an n, and dump() escapes the backslash, so the game
    // itself has to split the text into lines.
    answerWith({{"t", R"(First line\nSecond line\nThird line)"}, {"y", 20}});
    startOnline({.device = "iphone", .store = "amazon"});
    EXPECT_EQ(server.requests(kPath).at(0).target,
              "/get_gdpr_config.php?store=amazon&app=kettle_tots&bid=com.nilopa.kettletots&fv=1");
    // The 20 is the y of the answer. The lines lie 13 apart: the first is centred at top + 10, the
    // third at top + 10 + 2 * 13 = top + 36.
    const float top = engine().display().visibleArea().yMin + 20 + 19;
    EXPECT_NEAR(get("First line").centre().y, top + 10, 0.01);
    EXPECT_NEAR(get("Third line").centre().y, top + 36, 0.01);
    EXPECT_EQ(readJson(kMarker), (Json{{"seen", true}}));

    tap(kBarClose);
    wait(100ms);
    EXPECT_FALSE(sees("First line"));
    EXPECT_EQ(alert(), nullptr);

    restart();
    EXPECT_EQ(requestsTo(kPath), 1);
}

TEST_F(PrivacyNoticeTest, TheBannerMakesWayWhileItShows) {
    RecordedAds ads;
    launch({.server = &server});
    answerWith({{"t", "Notice"}});
    waitUntil([this] { return scene() == scene::kHome; });
    frame().lib_ads = &ads;
    waitFor("Notice");
    EXPECT_TRUE(ads.bannerHidden);
    ads.keep_banner_hidden = true;
    settle();
    enterPlayroom();
    EXPECT_FALSE(ads.bannerHidden || ads.keep_banner_hidden);
    // The game holds a plain pointer to ads, a local, so it has to end before this function does.
    quit();
}

TEST_F(PrivacyNoticeTest, AWideLineShrinksAllLinesAlike) {
    answerWith({{"t", std::string(90, 'W') + R"(\nShort)"}});
    startOnline();
    EXPECT_NEAR(get("WWW").bounds.width(), engine().display().visibleArea().width() - 30, 0.1);
    EXPECT_EQ(get("Short").node->yScale, get("WWW").node->xScale);
}

TEST_F(PrivacyNoticeTest, OnlyNotInTheEuWritesTheMarkerWithoutABar) {
    auto bodies = nonsense();
    // The last body has to stay last: it alone writes the marker, and the check at the top of each
    // round would fail after it.
    bodies.insert(bodies.end(), {R"({"ttc":5})", R"({"t":{"a":1}})", R"({"t":"e"})"});
    for (const std::string& body : bodies) {
        EXPECT_FALSE(readFile(kMarker)) << "before " << body;
        server.onJson(kPath, body);
        startOnline();
        EXPECT_FALSE(sees(kBarClose)) << body;
    }
    EXPECT_TRUE(readFile(kMarker));
}

TEST_F(PrivacyNoticeTest, FieldsOfTheWrongTypeCountAsAbsent) {
    // The number still serves as text. The others fall back: no closing within the 5 s, the
    // server's own policy page, and no reports.
    answerWith({{"t", 12345}, {"ttc", "soon"}, {"y", Json::array()}, {"pp", false}, {"n", Json::object()}});
    startOnline();
    wait(5s);
    tap("12345");
    answerAlert(2);
    EXPECT_THAT(urls(), ElementsAre(server.url("/privacy-policy.shtml")));
    EXPECT_THAT(actions(), ElementsAre(""));
}

TEST_F(PrivacyNoticeTest, ReportsAndClosesByTimeAndTheQuestionOutlivesIt) {
    answerWith({{"t", "Notice"}, {"ttc", 5000}, {"n", 1}, {"pp", "https://example.com/privacy"}});
    startOnline();
    wait(4s);
    EXPECT_THAT(actions(), ElementsAre("", "open"));
    tap("Notice");
    wait(500ms);
    EXPECT_FALSE(sees("Notice"));
    EXPECT_THAT(actions(), ElementsAre("", "open", "close"));
    answerAlert(2);
    EXPECT_THAT(urls(), ElementsAre("https://example.com/privacy"));
}

TEST_F(PrivacyNoticeTest, AFailedOpeningReportBringsItBackInTheNextRunOnly) {
    server.handle(kPath, [](const StudioServer::Request& request) -> StudioServer::Reply {
        using Fault = StudioServer::Reply::Fault;
        return {.body = R"({"t":"Notice","n":1})",
                .fault = request.query.contains("action") ? Fault::CutOff : Fault::None};
    });
    startOnline();
    enterPlayroom();
    EXPECT_FALSE(sees("Notice"));
    leavePlayroom();
    EXPECT_FALSE(sees("Notice"));
    EXPECT_THAT(actions(), ElementsAre("", "open", "close"));

    restart();
    EXPECT_TRUE(sees("Notice"));
}

TEST_F(PrivacyNoticeTest, TheGateStandsBeforeTheQuestion) {
    answerWith({{"t", "Notice"}});
    startOnline({.set = {{"parental_gate", true}}});
    tap("Notice");
    EXPECT_EQ(alert(), nullptr);
    passGate();
    answerAlert(1);
    EXPECT_THAT(urls(), IsEmpty());
}

TEST_F(PrivacyNoticeTest, TheOlderNoticeReturnsUntilItIsClosed) {
    startOnline();
    // The object is a temporary, gone before the alert is answered. Answer 2 leaves the notice due
    // again; answer 1 writes the file that silences it.
    EuPolicy(frame()).show();
    answerAlert(2);
    EXPECT_THAT(urls(), ElementsAre(server.url("/eu-policy.shtml")));

    EuPolicy(frame()).show();
    answerAlert(1);
    EXPECT_EQ(readFile("eu_policy.data"), "is_first_run<=>0~");
    EuPolicy(frame()).show();
    EXPECT_EQ(alert(), nullptr);
}

}  // namespace
}  // namespace kettle::test
