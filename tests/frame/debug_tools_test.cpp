/*
 * Exercises the debugging helpers against a running app: values they compute, text they log,
 * readouts they draw and touches they take. A test launches the app, builds a tool around its
 * frame, acts through taps, drags or passing time, and looks at the screen, the log or the files.
 * A tool that a touch handler refers to has to stay alive until the last touch.
 */
#include "engine/display/display.h"
#include "engine/display/draw_list.h"
#include "engine/display/shapes.h"
#include "engine/physics/physics.h"
#include "frame/debug/layout_tools.h"
#include "frame/debug/memory.h"
#include "frame/debug/oddments.h"
#include "frame/debug/std.h"
#include "frame/frame.h"
#include "support/app_test.h"

namespace kettle::test {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;

class DebugTools : public AppTest {
protected:
    Rect& square(Vec2 at) { return stage().add<Rect>({.size = {20, 20}, .at = at}); }
};

TEST_F(DebugTools, Computations) {
    launch({.device = "tablet"});
    debug::Std library(frame());
    EXPECT_EQ(debug::formatTime(3725), "1:02:05");
    EXPECT_EQ(debug::formatTime(59), "0:00:59");
    EXPECT_TRUE(library.checkIsTablet());

    const std::array key{1, 2, -3, 4, 3};
    const std::string hidden = library.crypt("~ ab", key);
    EXPECT_THAT(hidden, MatchesRegex("!\\|ec..."));
    // The pattern above leaves the last three characters open, but turning the text back with the
    // same key has to give exactly the input.
    EXPECT_EQ(library.crypt(hidden, key, true), "~ ab");

    std::vector<std::optional<int>> list{{}, 1, {}, 2, 3};
    library.sortNoNil(list, 2);
    // The two values found first move up past the gaps; 3 lies beyond that count and keeps its
    // place.
    EXPECT_THAT(list, ElementsAre(1, 2, std::nullopt, std::nullopt, 3));

    EXPECT_TRUE(library.randdelay(2) && library.randdelay(2));
    // Two calls use up the allowance, and it is renewed once a second has passed.
    EXPECT_FALSE(library.randdelay(2));
    skip(1s);
    EXPECT_TRUE(library.randdelay(2));

    for (CharacterData& character : frame().utils.character_data) character.dress["hat"] = "red";
    debug::reset_character_dress(frame(), 2, "next");
    EXPECT_TRUE(frame().utils.character_data[0].dress.empty());
    EXPECT_FALSE(frame().utils.character_data[1].dress.empty());
}

TEST_F(DebugTools, Dumps) {
    launch({});
    forgetEvents();
    // With a depth of 2 the inner table gets its heading, but its content is left out.
    debug::Std(frame()).printtable({{"a", {1, {2}}}, {"b", "x"}}, "  ", 2);
    EXPECT_EQ(log(), "  [a] = table :\n    [1] = 1;\n    [2] = table :\n  [b] = \"x\";\n");
    debug::list_timers(engine());
    EXPECT_TRUE(logged("delay\t250\n"));
    EXPECT_THAT(debug::MemoryTools(frame()).memUsage(">"),
                MatchesRegex(R"(>\| MEM: [0-9]+\.[0-9]{8} - high: .* \| TEX: 0\.000000 .*\|)"));
}

TEST_F(DebugTools, TheMemoryReadoutStandsInByHalfItsWidth) {
    launch({});
    debug::Std(frame()).memUsage(100ms, true);
    const float left = get("MEMORY USAGE:").bounds.xMin;
    float right = 0;
    for (const char* line : {"MEMORY USAGE:", " RAM = ", " TEXTURE = "}) {
        EXPECT_EQ(get(line).bounds.xMin, left);
        right = std::max(right, get(line).bounds.xMax);
    }
    // The left edge lies half the widest line's width from zero: a readout 100 wide would span 50
    // to 150.
    EXPECT_NEAR(left, (right - left) / 2, 0.01);
    wait(100ms);
    EXPECT_TRUE(sees("  RAM = ") && logged("MEMORY =") && logged("| TEXTURE = "));
}

TEST_F(DebugTools, TheOverlayCountsDrawingsAndKeepsTheSlowestOfThirty) {
    start();
    debug::MemoryTools first(frame());
    first.displayMemUsage();
    debug::MemoryTools tools(frame());
    tools.displayMemUsage();
    debug::LayoutTools(frame()).grid();
    debug::Std(frame()).grid({80, 80}, {.info = true});
    const auto runFrames = [this](int frames, int stepsEach) {
        for (int i = 0; i < frames; ++i) {
            step(stepsEach);
            // The rate counts paintings, not steps: one step of a sixtieth before each gives 60,
            // three give 20.
            DrawList list;
            engine().display().paint(list);
        }
    };
    runFrames(30, 1);
    EXPECT_EQ(all("FPS").size(), 1) << "the second overlay has taken the first one's frame rate";
    // The minimum is still 0 after thirty drawings and appears with the next one.
    EXPECT_TRUE(sees("FPS: 60 (min: 0)"));
    runFrames(1, 1);
    EXPECT_TRUE(sees("FPS: 60 (min: 60)"));
    runFrames(2, 3);
    EXPECT_TRUE(sees("FPS: 20 (min: 20)"));
    tools.displayMemUsage(true);
    EXPECT_FALSE(sees("FPS"));
}

TEST_F(DebugTools, OnlyADebugBuildDragsANodeToShowItsCoordinates) {
    for (const bool debugBuild : {false, true}) {
        launch({.debug = debugBuild});
        debug::LayoutTools tools(frame());
        Rect& node = square({100, 100});
        EXPECT_EQ(tools.show_coords(node, "cup", {1, 0}), debugBuild);
        // The grip is 5 to the right of the centre and moves by 250, taking the centre from 100 to
        // 350; the offset of 1 makes 351.
        drag({105, 100}, {355, 100}, 50ms);
        EXPECT_EQ(sees("x: 351"), debugBuild);
        EXPECT_EQ(tools.off_screen(node), debugBuild);
    }
}

TEST_F(DebugTools, TouchesRecordAPolygonAndTakeScreenshots) {
    launch({});
    debug::LayoutTools tools(frame());
    auto& group = stage().add<Group>();
    group.x = 100;
    tools.create_polygon({.group = group, .filename = "shape"});
    tools.screenshotButton();
    for (const Vec2 at : {Vec2{110, 200}, {10, -40}, {150, 250}, {10, -40}}) tap(at);
    // Points are kept in the group's coordinates, so 110 becomes 10, and the two taps on the
    // screenshot button are left out.
    EXPECT_EQ(readJson("shape.json"), Json({10, 200, 50, 250}));
    EXPECT_THAT(listFiles(), ElementsAre("shape.json", "shots_android_1.jpg", "shots_android_2.jpg"));
}

TEST_F(DebugTools, ABodyIsDraggedAndStaysWithinTheScreenBounds) {
    start();
    debug::Std library(frame());
    library.bodyScreenBounds(debug::Std::BoundsKind::Static);
    Rect& node = square({160, 20});
    engine().physics().addBody(node);
    node.onTouch(node, [&library](const Touch& touch) { return library.dragPhysicObject(touch); });
    down(node.position());
    slide({250, 20});
    wait(1s);
    up();
    wait(4s);
    EXPECT_NEAR(node.x, 250, 15);
    // The square is 20 high, so resting with its centre at 470 puts the lower bound at 480.
    EXPECT_NEAR(node.y, 470, 2);
}

}  // namespace
}  // namespace kettle::test
