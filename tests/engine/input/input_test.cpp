/*
 * Drives touches, keys and time through the engine and compares the order in which listeners
 * answer with an expected text. Listeners append a character, and scenes their events, to one
 * shared string, so a wrong order, a repeat or a missing call shows up as a difference in that
 * text.
 */
#include "engine/input/input.h"

#include "engine/display/scroll_view.h"
#include "engine/display/shapes.h"
#include "engine/scenes/scene_manager.h"
#include "support/engine_test.h"

namespace kettle::test {
namespace {

class Touches : public EngineTest {
protected:
    // Notes its name at each touch event.
    template <class T>
    T& named(T& node, char name, bool consumes = false) {
        node.onTouch(node, [this, name, consumes](const Touch& /*touch*/) {
            heard += name;
            return consumes;
        });
        return node;
    }
    static Rect& square(Group& parent) { return parent.add<Rect>({.size = {100, 100}}); }
    // Empties the text too, so that the next check sees just what came after this one.
    std::string take() { return std::exchange(heard, ""); }

    std::string heard;
};

TEST_F(Touches, VisitNodesFrontToBackEachFollowedByItsAncestors) {
    auto& back = named(square(stage()), 'z');
    auto& group = named(stage().add<Group>(), 'G');
    named(square(group), 'b');
    named(square(group), 'a');
    named(square(group), '-').isVisible = false;
    named(square(group), '-').alpha = 0;
    named(group.add<Circle>({.radius = 50}), '-');
    named(square(stage().add<Container>(Vec2{20, 20})), '-');
    Rect& sensor = named(square(stage()), 's');
    sensor.isVisible = false;
    sensor.isHitTestable = true;
    stage().onScreenTouch([this](const Touch& /*touch*/) { return heard += '*', false; });

    // The point is inside the squares but 63.6 from the origin, outside the circle's radius of 50,
    // and beyond the 20 by 20 container, whose child therefore stays silent. G is heard once,
    // after its front child, though b is hit as well.
    down({45, 45});
    EXPECT_EQ(take(), "saGbz*");
    // A second listener on the same node runs after the first, and by consuming the touch it keeps
    // the screen listener's '*' out.
    named(back, '!', true);
    up();
    EXPECT_EQ(take(), "saGbz!");
}

TEST_F(Touches, TheFocusGetsTheRestOfATouchAloneWithOneMoveAStep) {
    Rect& far = named(square(stage()), 'f');
    far.x = 200;
    Rect& near = named(square(stage()), 'n');
    down({0, 0});
    near.takeFocus();
    // No step runs between these moves, so they merge into one. The last lies over the other
    // square, which hears nothing because of the focus.
    for (const float x : {50.0F, 100.0F, 200.0F}) engine().input().touch(Touch::Phase::Moved, {x, 0});
    step();
    engine().send(SystemEvent::Suspend);
    engine().send(SystemEvent::Resume);
    move({200, 0});
    EXPECT_EQ(take(), "nnn") << "began, one move, cancelled; then nothing until the next touch";
    tap({200, 0});
    EXPECT_EQ(take(), "ff");
}

TEST_F(Touches, ATapIsATouchThatStaysPut) {
    Rect& node = square(stage());
    node.onTap(node, [this](const Touch& /*tap*/) { return heard += 't', true; });
    drag({0, 0}, {30, 0});
    tap(Vec2{});
    EXPECT_EQ(heard, "t");
}

TEST_F(Touches, KeysGoToTheNewestListenerUntilOneConsumes) {
    for (const char name : {'a', 'b', 'c'}) {
        stage().onKey([this, name](const Key& key) { return heard += name, key.down() && name == 'b'; });
    }
    // The press stops at b, giving "cb"; the release is not consumed and reaches a, giving "cba".
    key("back");
    EXPECT_EQ(heard, "cbcba");
}

TEST_F(Touches, AScrollViewFollowsGlidesAndComesToRestWithinItsEnds) {
    auto& view = stage().add<ScrollView>(
        {.size = {100, 200}, .scrollSize = {300, 2000}, .at = {100, 200}, .horizontal = false});
    named(view.content().add<Rect>({.size = {100, 2000}, .anchor = anchor::kTopLeft}), 'i');
    tap({100, 200});
    EXPECT_EQ(take(), "ii");

    down({100, 280});
    // The finger rises by 100, and the offset grows by as much. Its 40 sideways must not count,
    // since horizontal scrolling is off.
    slide({60, 180}, 150ms);
    EXPECT_NEAR(view.offset().y, 100, 0.1);
    up();
    wait(5s);
    EXPECT_GT(view.offset().y, 250);
    EXPECT_EQ(view.offset().x, 0);

    // Pulls the content past its start, so the offset is negative until the view springs back to
    // 0.
    drag({100, 110}, {100, 900});
    EXPECT_LT(view.offset().y, 0);
    wait(2s);
    EXPECT_EQ(view.offset().y, 0);
}

// Writes its events and touches into a text.
class Diary : public Scene {
public:
    Diary(Engine& engine, std::string name, std::string& text)
        : Scene(engine), name_(std::move(name)), text_(text) {
        note("create");
        onTouch(add<Rect>({.size = {100, 100}}),
                [this](const Touch& /*touch*/) { return note("touch"), true; });
    }
    void show(Phase phase) override { note(phase == Phase::Will ? "showWill" : "showDid"); }
    void hide(Phase phase) override { note(phase == Phase::Will ? "hideWill" : "hideDid"); }
    void finalize() override { note("destroy"); }

private:
    void note(const char* event) { text_ += name_ + "." + event + " "; }

    std::string name_;
    std::string& text_;
};

TEST_F(Touches, ScenesGetTheirEventsInOrderAndNoTouchDuringAFade) {
    SceneManager& scenes = engine().scenes();
    // The factory makes a new scene at each call, so a scene that was destroyed reports "create"
    // again when it is next shown.
    for (const char* name : {"a", "b"})
        scenes.define(name, [this, name] { return std::make_unique<Diary>(engine(), name, heard); });
    scenes.gotoScene("a", 100ms);
    // Starting this fade ends the one under way at once: a.showDid comes before a.hideWill.
    scenes.gotoScene("b", 100ms);
    scenes.removePreviousWhenHidden();
    EXPECT_EQ(take(), "a.create a.showWill a.showDid a.hideWill b.create b.showWill ");
    // A touch that begins during the fade is lost for good; even its end, after the fade, reaches
    // no scene.
    down({0, 0});
    wait(100ms);
    up();
    EXPECT_EQ(take(), "a.hideDid a.destroy b.showDid ");

    scenes.gotoScene("a", 100ms);
    // Removed in mid-fade, b is destroyed without a hideDid.
    scenes.removeScene(scenes.previous());
    wait(100ms);
    down({0, 0});
    EXPECT_EQ(take(), "b.hideWill a.create a.showWill b.destroy a.showDid a.touch ");
}

}  // namespace
}  // namespace kettle::test
