/*
 * Starts the app on chosen devices, stores and settings, then checks what its background services
 * asked of the server and the plugins and what they sent over the bus. A test prepares the
 * server's answers and the saved files before it starts the app, because the configuration is
 * requested during the start. The calls and events read back are those of the latest run, while
 * the files written by one run are there for the next after a restart. Time moves only through the
 * waits and skips that a test makes, which is how it reaches delays of hours.
 */
#include <set>

#include "engine/io/bus.h"
#include "services/lib_notification.h"
#include "services/lib_singular.h"
#include "services_test.h"

namespace kettle::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

using RemoteConfigTest = ServicesTest;

TEST_F(RemoteConfigTest, SwitchesSettingsForOneRun) {
    // A "success" of 0 still counts as a success here; only a missing one or a literal false, as
    // in the test of unsuccessful answers, makes the app drop the rest.
    const Json answer = {{"success", 0}, {"xp", "1"}, {"rd", 0}, {"mg", nullptr}};
    server.onJson(kConfigPath, answer.dump());
    writeFile("session.dat", R"({"coppa": false})");
    startOnline();

    ASSERT_EQ(requestsTo(kConfigPath), 1);
    EXPECT_EQ(server.requests(kConfigPath)[0].target,
              "/c/nilopa_rc.php?a=kettle_tots&s=play&v=1.35&vs=1.35&b=unknown&as=1");
    // The listeners get the answer whole, its null included, beside the switches worked out from
    // it.
    EXPECT_THAT(busEvents("remote_config_event"), ElementsAre(Json{{"name", "remote_config_event"},
                                                                   {"status", "refresh"},
                                                                   {"response", answer},
                                                                   {"rateDialog", false},
                                                                   {"show_crosspromo_icon", true}}));
    EXPECT_FALSE(frame().nilopa_settings.rateDialog);

    // The second run gets no usable answer and shows the rating dialog again, so the "rd" of 0
    // from the first run was not kept on the disk.
    server.on(kConfigPath, {.status = 500});
    restart();
    EXPECT_TRUE(frame().nilopa_settings.rateDialog);
    EXPECT_EQ(busEvents("remote_config_event").at(0)["info"], "bad response code: 500");

    start();  // without a host
    EXPECT_EQ(busEvents("remote_config_event").at(0)["info"], "Invalid address");
}

TEST_F(RemoteConfigTest, OnlyAOneSwitchesOn) {
    for (const Json& value : Json::array({1, "1", "01", "true", true, 2, Json::array({1})})) {
        server.onJson(kConfigPath, Json{{"success", true}, {"mg", value}}.dump());
        startOnline();
        // The comparison is by JSON type as well as value, so true, "01", 2 and [1] are all
        // expected to leave the switch off.
        EXPECT_EQ(frame().nilopa_settings.more_nilopa_games, value == 1 || value == "1") << value;
    }
}

TEST_F(RemoteConfigTest, AnUnsuccessfulAnswerChangesNothing) {
    auto bodies = nonsense();
    // Both added bodies carry an "rd" of 0, which would turn the rating dialog off if the answer
    // were accepted.
    bodies.insert(bodies.end(), {R"({"rd":0})", R"({"success":false,"rd":0})"});
    for (const std::string& body : bodies) {
        server.onJson(kConfigPath, body);
        startOnline();
        EXPECT_TRUE(frame().nilopa_settings.rateDialog) << body;
        EXPECT_EQ(busEvents("remote_config_event").at(0)["info"], "unsuccessful config response") << body;
    }
}

TEST_F(RemoteConfigTest, ThePanelReachesTheDevelopmentServerInDebugBuildsOnly) {
    // The debug build comes last because the taps after the loop need its panel, still open and in
    // local mode.
    for (const bool debug : {false, true}) {
        startOnline({.debug = debug});
        ASSERT_TRUE(app().openPanel("remote_config"));
        tap("Mode: remote");
        EXPECT_EQ(sees("Mode: local"), debug);
    }
    tap("Get config");
    EXPECT_TRUE(logged("Download url: http://" + server.host() + kConfigPath));
}

TEST_F(ServicesTest, TheDistributorsEditionHasNoConfigurationNoticeOrReminders) {
    startOnline({.device = "android", .store = "velmora"});
    enterPlayroom();
    wait(3s);
    // Neither count can be negative, so a sum of 0 means that both paths were left alone.
    EXPECT_EQ(requestsTo(kConfigPath) + requestsTo("/get_gdpr_config.php"), 0);
    EXPECT_THAT(pluginCalls("plugin.nilopa.notifications_v2"), IsEmpty());
}

TEST_F(ServicesTest, SilentServersHoldNothingUp) {
    for (const char* path : {kConfigPath, "/get_gdpr_config.php", "/nilopa_igxp.php"}) {
        server.on(path, {.fault = StudioServer::Reply::Fault::Silent});
    }
    startOnline({.patienceMs = 50});
    enterPlayroom();
    wait(6s);
    leavePlayroom();
    // A server that never answers causes no event at all, unlike a refusal such as status 500,
    // which is announced with its reason.
    EXPECT_THAT(busEvents("remote_config_event"), IsEmpty());
}

class RemindersTest : public ServicesTest {
protected:
    static constexpr const char* kPlugin = "plugin.nilopa.notifications_v2";

    void visitPlayroom() {
        enterPlayroom();
        wait(1100ms);
        leavePlayroom();
    }

    // The clock is moved between the two events, so that the app finds on resuming that the time
    // has passed.
    void leaveFor(std::chrono::seconds time) {
        engine().send(SystemEvent::Suspend);
        skip(time);
        engine().send(SystemEvent::Resume);
    }

    // One field of each reminder that the plugin was given.
    [[nodiscard]] std::vector<Json> scheduled(const char* field) const {
        std::vector<Json> values;
        for (const Json& arguments : pluginCalls(kPlugin, "schedule_notification")) {
            // The arguments are const, so operator[] cannot add a missing field: each call must
            // already carry the one asked for.
            values.push_back(arguments[0][field]);
        }
        return values;
    }
};

TEST_F(RemindersTest, AreScheduledOnceARunAndAfterALongAbsence) {
    start({.device = "android"});
    EXPECT_THAT(pluginCalls(kPlugin), IsEmpty());
    visitPlayroom();
    visitPlayroom();
    // One set of five, at 1, 6, 12, 24 and 48 hours, although the playroom was visited twice.
    EXPECT_THAT(scheduled("delay"), ElementsAre(3600, 21600, 43200, 86400, 172800));
    const auto texts = scheduled("text");
    EXPECT_THAT(std::set(texts.begin(), texts.end()), SizeIs(5));

    // Clears the record, so that the checks below see only what the absences cause.
    forgetEvents();
    leaveFor(1800s);
    EXPECT_THAT(pluginCalls(kPlugin), IsEmpty());
    // One second over half an hour is enough: the old reminders are cancelled first, then a full
    // set of five is scheduled again.
    leaveFor(1801s);
    EXPECT_EQ(pluginCalls(kPlugin).at(0)["op"], "cancel_all");
    EXPECT_THAT(scheduled("delay"), SizeIs(5));
}

TEST_F(RemindersTest, WithDuplicatesEveryRoundUsesEachTextOnce) {
    start({.device = "android", .set = {{"push_notifications_duplicates", true}}});
    visitPlayroom();
    const auto texts = scheduled("text");
    ASSERT_THAT(texts, SizeIs(16));
    // Texts may repeat between rounds but not within one. The 16 reminders make three full rounds,
    // at 0 to 4, 5 to 9 and 10 to 14, and the last one begins a fourth.
    for (const int first : {0, 5, 10}) {
        EXPECT_THAT(std::set(texts.begin() + first, texts.begin() + first + 5), SizeIs(5));
    }
    EXPECT_EQ(scheduled("delay").back(), 49 * 86400);

    // With no texts to draw from, the rounds must come out empty.
    start({.device = "android",
           .set = {{"push_notifications_duplicates", true}, {"notifications", Json::array()}}});
    visitPlayroom();
    EXPECT_THAT(scheduled("text"), IsEmpty());
}

TEST_F(RemindersTest, ANewRegistrationStopsTheSpacedOutCallsOfTheLast) {
    start({.device = "android", .debug = true});
    Reminders reminders(frame());
    // This reminder is turned down, and its delay of 5 is absent from the list at the end.
    EXPECT_EQ(reminders.set_notification({.text = "Hello", .delay = 5s}), false);
    reminders.set_schedule_delay(100ms);
    reminders.register_notifications();
    wait(250ms);
    reminders.register_notifications();
    wait(1s);
    // At one call every 100 ms, the first registration gets out 20 and 40 within its 250 ms. The
    // second then starts over and sends all five; had the first gone on, its 60, 80 and 100 would
    // be here too.
    EXPECT_THAT(scheduled("delay"), ElementsAre(20, 40, 20, 40, 60, 80, 100));
}

TEST_F(RemindersTest, TheIosPromptWaitsForThreeMinutesOfPlay) {
    // On this device the reminders go through another plugin than kPlugin, which must stay unused
    // to the end of the test.
    const auto reminders = [this] { return pluginCalls("notifications", "schedule"); };
    start({.device = "iphone", .store = "itunes"});
    // The first visit only lifts this block. The 200 seconds after it therefore count for nothing,
    // and the 170 after the second visit fall short of 180 until 10 more are added.
    frame().notifications_init_blocked = true;
    visitPlayroom();
    EXPECT_FALSE(frame().notifications_init_blocked);
    skip(200s);
    visitPlayroom();  // the count starts only here
    skip(170s);
    visitPlayroom();
    EXPECT_THAT(reminders(), IsEmpty());

    skip(10s);
    visitPlayroom();
    ASSERT_THAT(reminders(), SizeIs(5));
    EXPECT_EQ(reminders()[0][1]["custom"], (Json{{"msg", "bar"}}));

    // The wait is not repeated in a later run: its first visit schedules all five at once.
    restart();
    visitPlayroom();
    EXPECT_THAT(reminders(), SizeIs(5));
    EXPECT_THAT(pluginCalls(kPlugin), IsEmpty());
}

class AttributionTest : public ServicesTest {
protected:
    static constexpr const char* kPlugin = "plugin.nilopa.singular";

    void startOnIphone(std::vector<std::pair<std::string, Json>> set = {}) {
        start({.device = "iphone", .store = "itunes", .set = std::move(set)});
    }

    // Imitates an ad provider by sending its event over the bus; the name of the event tells an
    // interstitial from a rewarded video.
    void displayAds(int count, const char* provider, const char* event = "interstitial_event") {
        for (int ad = 0; ad < count; ++ad) {
            engine().bus().dispatch({{"name", event}, {"provider", provider}, {"action", "displayed"}});
        }
    }

    // One field of each report.
    [[nodiscard]] std::vector<Json> reported(const char* field) const {
        std::vector<Json> values;
        for (const Json& arguments : pluginCalls(kPlugin, "log_event")) {
            values.push_back(json::field(arguments[0], field));
        }
        return values;
    }
    // The plugin gets the data as a string of JSON inside its arguments, hence the second parse.
    // There must be at least one report, since back() on an empty list is undefined.
    [[nodiscard]] Json lastData() const { return Json::parse(reported("data").back().get<std::string>()); }
};

TEST_F(AttributionTest, ReportsTheFirstOpeningAndEachMilestoneOncePerInstall) {
    startOnIphone();
    // The plugin is given the word "true", not a boolean.
    EXPECT_EQ(pluginCalls(kPlugin, "init").at(0)[0]["limit_data_sharing"], "true");
    EXPECT_EQ(lastData(), (Json{{"_timestamp", readJson("singular.json")["first_open"]}}));
    displayAds(4, "nilopa");
    EXPECT_THAT(reported("name"), ElementsAre("first_open", "ads_displayed_01"));

    // The count of 4 carries over, so the next ad is the fifth and reaches a milestone, and 17
    // more make 22, passing 10 and 20. Only the ad from the outside network also gets a report of
    // its own, and the first opening is not reported again.
    restart();
    displayAds(1, "admob", "video_event");
    EXPECT_EQ(lastData(), (Json{{"network", "ads_admob"}, {"ad_type", "rewarded"}}));
    displayAds(17, "nilopa");
    EXPECT_THAT(reported("name"),
                ElementsAre("ads_displayed_05", "ad_displayed", "ads_displayed_10", "ads_displayed_20"));
}

TEST_F(AttributionTest, CountsAfreshFromADamagedFile) {
    // A file cut short, a counter that is no object, and a count that is no number: after each,
    // the next ad is number one and earns the first milestone again.
    for (const char* file : {"[1", R"({"ads_counter":7})", R"({"ads_counter":{"cnt":"many"}})"}) {
        writeFile("singular.json", file);
        startOnIphone();
        displayAds(1, "nilopa");
        EXPECT_EQ(readJson("singular.json")["ads_counter"], (Json{{"cnt", 1}, {"ads_displayed_01", true}}))
            << file;
    }
}

TEST_F(AttributionTest, ForwardsOnlyTheListedEvents) {
    startOnIphone({{"singular_forwarded_events", Json::array({"purchase"})}});
    frame().utils.logEvent("other", {{"a", 1}});
    frame().utils.logEvent("purchase", {{"price", {{"value", 1.5}, {"kind", "double"}}}, {"item", "soup"}});
    EXPECT_THAT(reported("name"), ElementsAre("first_open", "purchase"));
    // A price given with its kind is reduced to the bare value. The time is the host's clock,
    // which still matches because nothing waits or skips after the event.
    EXPECT_EQ(lastData(), (Json{{"_timestamp", host().epochSeconds()}, {"price", 1.5}, {"item", "soup"}}));
}

TEST_F(AttributionTest, PassesOnOnlyIronSourceImpressions) {
    startOnIphone();
    Attribution attribution(frame());
    const Json record = {{"revenue", 0.5}};
    EXPECT_FALSE(attribution.log_impression("admob", record));
    EXPECT_FALSE(attribution.log_impression("ironsource", nullptr));
    EXPECT_TRUE(attribution.log_impression("ironsource", record));
    // Exactly one call, so the other network's record and the null one never reached the plugin.
    EXPECT_THAT(pluginCalls(kPlugin, "log_impression_ironsource"), ElementsAre(Json::array({record})));
}

TEST_F(AttributionTest, IsSilentWithoutCredentialsAndOnlyWarnsOnTheDesktop) {
    startOnIphone({{"singular_secret", nullptr}});
    displayAds(1, "admob");
    EXPECT_THAT(pluginCalls(kPlugin), SizeIs(1));  // the debug mode
    // Without the secret nothing is counted either: the ad leaves no file behind.
    EXPECT_FALSE(readFile("singular.json"));

    // This start does not override the secret, so it is set again, and the log is searched to show
    // that the warning does not give it away.
    start({.store = "itunes", .debug = true});
    EXPECT_TRUE(logged("WARNING: Singular.init not available on simulator"));
    EXPECT_FALSE(logged(frame().nilopa_settings.singular_secret.value()));
    EXPECT_THAT(pluginCalls(kPlugin), IsEmpty());
}

}  // namespace
}  // namespace kettle::test
