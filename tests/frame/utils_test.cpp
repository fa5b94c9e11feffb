/*
 * Checks the frame's helpers: splitting text, the key-value file, the table dump, analytics
 * events, and plane geometry. The split and geometry tests are plain calls that need no game; the
 * others launch or start one and read its log, files, plugin calls and bus events. Many run
 * through a table of inputs and results, and name the input or the row when one fails.
 */
#include "engine/display/group.h"
#include "frame/frame.h"
#include "frame/load_save.h"
#include "frame/mathlib.h"
#include "support/app_test.h"

namespace kettle::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kFirebase = "plugin.firebaseAnalytics";

using Utilities = AppTest;

// At the start a single empty piece goes: ";;a" still yields one empty piece before the "a". Empty
// text yields no pieces, not one empty piece.
TEST(Split, LeavesOutAnEmptyPieceOnlyAtEitherEnd) {
    for (const auto& [text, pieces] :
         std::vector<std::pair<std::string, std::vector<std::string>>>{{"a;b", {"a", "b"}},
                                                                       {";a;b", {"a", "b"}},
                                                                       {";;a", {"", "a"}},
                                                                       {"a;;b", {"a", "", "b"}},
                                                                       {"a;", {"a"}},
                                                                       {"a", {"a"}},
                                                                       {"", {}}}) {
        EXPECT_EQ(split(text, ";"), pieces) << text;
    }
}

TEST_F(Utilities, KeyValueFilesKeepTypesAndOneLevelOfNesting) {
    launch({});
    // Without a file the result is empty and a line goes to the log; it is not an error.
    EXPECT_FALSE(Load(engine()));
    EXPECT_TRUE(logged("No data to load yet."));

    const Json table{{"on", true}, {"pos", {{"x", 1.5}, {"y", "a"}}}};
    EXPECT_TRUE(Save(engine(), table));
    // An entry is a key, "<=>", a value and a closing "~". The key of a nested entry is the outer
    // name, a colon and the inner name.
    EXPECT_EQ(readFile("data.txt"), "on<=>true~pos:x<=>1.5~pos:y<=>a~");
    EXPECT_EQ(Load(engine()).value(), table);

    // The reading rules by example: 007 becomes 7, and hexadecimal with spaces around it 31. An
    // entry without a value (d) or without "<=>" (e) is left out. Of two entries for f the later
    // wins, and nan stays text. The key 01 becomes 1, and the value 2:rest ends at the colon.
    writeFile("data.txt", "a<=>007~b<=> 0x1F ~c<=>-1e2~d<=>~e~f<=>1~f<=>nan~01<=>false~g:h<=>2:rest~");
    EXPECT_EQ(Load(engine()).value(),
              Json({{"a", 7}, {"b", 31}, {"c", -100}, {"f", "nan"}, {"1", false}, {"g", {{"h", 2}}}}));
}

TEST_F(Utilities, ATableIsDumpedToItsDepthInADebugBuildOnly) {
    for (const bool debug : {false, true}) {
        launch({.debug = debug});
        // Clears what the launch has logged, so that the log holds the dump alone.
        forgetEvents();
        // At depth 2 the table under b is named but not opened. The ">" leads every line, and each
        // level adds four spaces.
        frame().utils.print_r({{"a", {{"b", {1}}}}, {"c", 2}}, ">", 2);
        EXPECT_EQ(log(), debug ? ">    [a] => table{\n>        [b] => table\n>    }\n>    [c] => 2\n" : "");
    }
}

TEST_F(Utilities, EventsAreCutToSizeForFirebaseAndAnnouncedWhole) {
    struct Case {
        // Either a table of parameters or a plain string, which then is the name of a single
        // parameter.
        Json params;
        // The value for that single name; without one "not_set" is sent.
        std::optional<std::string> value;
        const char* operation;
        Json sent;
    };
    // A parameter that carries its own kind goes out through another operation, unchanged.
    const Json typed{{"price", {{"value", 0.5}, {"kind", "double"}}}};
    const std::string hundred(100, 'v');
    start({.device = "android"});
    // Names are cut at 40 characters and values at 100 bytes, a line break becomes a space, and a
    // list is sent as its JSON text. The row with é has 99 bytes and a character of two: a cut at
    // 100 would split it, so the whole character is dropped and 99 remain.
    for (const Case& each :
         std::vector<Case>{{"play", "kettle_tots", "LogEvent", {{"play", "kettle_tots"}}},
                           {"play", {}, "LogEvent", {{"play", "not_set"}}},
                           {{{std::string(50, 'n'), 3}, {"text", "a\nb"}, {"list", {1}}, {"on", true}},
                            {},
                            "LogEvent",
                            {{std::string(40, 'n'), 3}, {"text", "a b"}, {"list", "[1]"}, {"on", true}}},
                           {"long", hundred + "v", "LogEvent", {{"long", hundred}}},
                           {"long", hundred.substr(1) + "é", "LogEvent", {{"long", hundred.substr(1)}}},
                           {typed, {}, "LogEvent_typed", typed}}) {
        // Drops the events of the row before, as the checks below expect exactly one of each kind.
        forgetEvents();
        EXPECT_TRUE(frame().utils.logEvent("banner", each.params, each.value));
        EXPECT_THAT(pluginCalls(kFirebase, each.operation), ElementsAre(Json::array({"banner", each.sent})));
        // Listeners on the bus get the parameters as they were passed in, uncut.
        EXPECT_THAT(busEvents("analytics_event"),
                    ElementsAre(Json{
                        {"name", "analytics_event"}, {"log_name", "banner"}, {"log_params", each.params}}));
    }
}

TEST_F(Utilities, ScreensGoToTheStartedServicesAndNowhereWithoutAds) {
    start({.set = {{"google_analytics", true}, {"gaId", "UA-1"}}});
    // The order counts: the service is started before the first screen is reported to it.
    EXPECT_THAT(pluginCalls("plugin.googleAnalytics"),
                ElementsAre(Json{{"op", "init"}, {"args", Json::array({"Kettle Tots", "UA-1"})}},
                            Json{{"op", "logScreenName"}, {"args", Json::array({scene()})}}));
    EXPECT_THAT(pluginCalls(kFirebase), IsEmpty()) << "not in the simulator";

    // This store has web analytics switched on but showAds off, and that alone keeps every event
    // back.
    start({.device = "android", .store = "amazon"});
    EXPECT_FALSE(frame().utils.logEvent("banner", "play"));
    EXPECT_THAT(pluginCalls("plugin.googleAnalytics"), IsEmpty());
    EXPECT_THAT(busEvents("analytics_event"), IsEmpty());
}

TEST(Geometry, Numbers) {
    int row = 0;
    // angleBetweenPoints gives 270 where angleOf gives -90 for the same direction.
    // smallestAngleDiff is the first angle minus the second, brought into the half turn either
    // side: 350 - 10 = 340 becomes -20, and an exact half turn comes out as -180. With its bounds
    // swapped, clamp returns the lower one, here 3.
    for (const auto& [actual, expected] :
         std::vector<std::pair<float, float>>{{lengthOf({1, 1}, {4, 5}), 5},
                                              {angleBetweenPoints({}, {0, 10}), 90},
                                              {angleBetweenPoints({}, {-10, 0}), 180},
                                              {angleBetweenPoints({}, {0, -10}), 270},
                                              {angleOfPoint({}), 0},
                                              {angleOf({}, {0, -10}), -90},
                                              {angleAt({}, {5, 0}, {-3, -3}), 135},
                                              {smallestAngleDiff(350, 10), -20},
                                              {smallestAngleDiff(10, 350), 20},
                                              {smallestAngleDiff(0, 180), -180},
                                              {clamp(5, 0, 3), 3},
                                              {clamp(2, 3, 0), 3},
                                              {percentageOf(8, 2), 25}}) {
        EXPECT_NEAR(actual, expected, 0.001) << "row " << row;
        ++row;
    }
}

TEST(Geometry, Points) {
    int row = 0;
    // The true in rotateAboutPoint asks for whole numbers: 1 + 7.07 = 8.07 becomes 8.
    // forcesByAngle has y pointing up, unlike rotateTo. extrudeToLen takes a least and then a
    // greatest length: 5 is stretched to 10, stays between 1 and 10, and 10 shrinks to 5.
    // GetClosestPoint stops at the end of the segment, and lines that share an end point do meet.
    for (const auto& [actual, expected] :
         std::vector<std::pair<Vec2, Vec2>>{{rotateTo({1, 0}, 90), {0, 1}},
                                            {rotateAboutPoint({11, 1}, {1, 1}, 45, true), {8, 8}},
                                            {forcesByAngle(2, 90), {0, -2}},
                                            {extrudeToLen({}, {3, 4}, 10), {6, 8}},
                                            {extrudeToLen({}, {3, 4}, 1, 10), {3, 4}},
                                            {extrudeToLen({}, {6, 8}, 1, 5), {3, 4}},
                                            {reflect({}, {1, 1}, {5, 0}), {0, 5}},
                                            {GetClosestPoint({}, {10, 0}, {15, 3}), {10, 0}},
                                            {midPointOfShape(std::vector<float>{0, 0, 6, 0, 0, 3}), {2, 1}},
                                            {doLinesIntersect({}, {4, 0}, {4, 0}, {4, 9}).value(), {4, 0}}}) {
        EXPECT_LT(lengthOf(actual, expected), 0.001) << "row " << row;
        ++row;
    }
}

TEST(Geometry, Sides) {
    // A square with a notch from the edge at y = 10 up to (5, 2), so (5, 5) lies within the bounds
    // but outside the shape.
    const Polygon notched{{0, 0}, {10, 0}, {10, 10}, {5, 2}, {0, 10}};
    EXPECT_TRUE(pointInPolygon(notched, {1, 5}));
    EXPECT_FALSE(pointInPolygon(notched, {5, 5}));
    // Clockwise as seen on a screen, where y grows downwards.
    EXPECT_TRUE(isPolyClockwise(notched));
    EXPECT_FALSE(isPolyClockwise({notched.rbegin(), notched.rend()}));
    // The distance is exactly 5, so a point on the rim doesn't count as inside.
    EXPECT_FALSE(pointInCircle({3, 4}, {}, 5));
    // Two lines that overlap along their length have no single point to return. In the next check
    // the crossing would be at x = 5, past the end of the first line at 4.
    EXPECT_FALSE(doLinesIntersect({}, {4, 0}, {2, 0}, {6, 0}));
    EXPECT_FALSE(doLinesIntersect({}, {4, 0}, {5, -1}, {5, 1}));
    EXPECT_TRUE(isOnRight({}, {1, 0}, {0, 1}).right);
    EXPECT_TRUE(isPointInAngle({}, {1, 0}, {0, 1}, {5, 5}));
    EXPECT_FALSE(isPointInAngle({}, {1, 0}, {0, 1}, {5, -1}));
}

TEST_F(Utilities, APolygonIsFilledInsideOrOutside) {
    launch({});
    Polygon square{{100, 100}, {200, 100}, {200, 200}, {100, 200}};
    // The rows lie half a row height, 5, below the square, which is why 100 to 200 becomes 105 to
    // 205.
    EXPECT_EQ(polygonFill(stage(), square, {.rowHeight = 10}).contentBounds(), (Box{100, 105, 200, 205}));
    const Group& outside = polygonFill(stage(), square, {.outside = true, .rowHeight = 10});
    // Filling the outside adds six points to the caller's own polygon, so the fill of the inside
    // has to come first.
    EXPECT_EQ(square.size(), 10);
    for (const Vec2 point : {Vec2{150, 150}, {50, 150}, {250, 150}, {150, 400}}) {
        const auto covers = [point](const Node* row) { return row->contentBounds().contains(point); };
        // The centre of the square is the one point that must stay uncovered; the others lie left
        // of it, right of it and below.
        EXPECT_EQ(std::ranges::any_of(outside.children(), covers), point != (Vec2{150, 150}));
    }
}

}  // namespace
}  // namespace kettle::test
