/*
 * Checks what happens to nodes, listeners and errors when callbacks change the very objects that
 * are calling them. One test removes a button, its group and its scene from inside the button's
 * own touch handler, another cancels and adds listeners during a frame, and the last lets a frame
 * listener throw.
 */
#include "engine/core/errors.h"
#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/physics/physics.h"
#include "engine/scenes/scene_manager.h"
#include "support/engine_test.h"

namespace kettle::test {
namespace {

using testing::ElementsAre;
using Lifetime = EngineTest;

TEST_F(Lifetime, ACallbackRemovesItsOwnNodeGroupAndScene) {
    engine().physics().start();
    engine().scenes().define("room", [this] { return std::make_unique<Scene>(engine()); });
    engine().scenes().gotoScene("room", 0ms);
    step();
    LiveCounts expected = engine().liveCounts();
    // Counted while the room exists but before anything is added to it. The room itself goes away
    // later, hence one node fewer; the other counts must return to exactly these values.
    expected.nodes -= 1;

    auto& group = engine().scenes().scene("room")->add<Group>();
    auto& button =
        group.add<Image>({.file = "menu/button_start.png", .size = Vec2{80, 80}, .at = {100, 100}});
    engine().physics().addBody(button, {.type = BodyType::Static});
    button.every(1s, [] { ADD_FAILURE() << "a timer outlived its node"; });
    button.tween(group, {.alpha = 0.5F, .time = 1s}).onCancel([] {
        ADD_FAILURE() << "a dead owner was told";
    });
    group.onTouch(group, [](const Touch&) { return ADD_FAILURE() << "a removed group was touched", true; });
    button.onTouch(button, [&](const Touch&) {
        button.takeFocus();
        button.remove();
        group.remove();
        engine().scenes().removeScene("room");
        // Using button and group after their removal is deliberate: both must stay valid memory
        // until the handler returns, yet start nothing new.
        button.x = 5;
        button.after(0ms, [] { ADD_FAILURE() << "a removed node started a timer"; });
        group.add<Rect>({.size = {10, 10}});
        return false;
    });
    const Handle<Image> handle = button;

    tap({100, 100});
    // Longer than the one-second timer and tween, so a survivor would fire and fail the test.
    wait(2s);
    EXPECT_FALSE(handle);
    EXPECT_THROW(handle->remove(), std::logic_error);
    EXPECT_EQ(engine().liveCounts(), expected);
}

TEST_F(Lifetime, ListenersComeAndGoDuringADispatch) {
    std::vector<int> heard;
    Owner owner(engine());
    Listener second;
    // Cancels itself while running and then goes on using its captures, so the closure must
    // outlive the cancel. Frame one records 1 and 3, as the second listener is cancelled before
    // its turn and the new one has to wait; frame two records 3 and 4.
    Listener first = owner.onFrame([&] {
        heard.push_back(1);
        first.cancel();
        second.cancel();
        owner.onFrame([&] { heard.push_back(4); });
    });
    second = owner.onFrame([&] { heard.push_back(2); });
    owner.onFrame([&] { heard.push_back(3); });
    step(2);
    EXPECT_THAT(heard, ElementsAre(1, 3, 3, 4));
}

TEST_F(Lifetime, AnExceptionBecomesTheUnhandledErrorEvent) {
    expectError("spilt");
    Owner owner(engine());
    bool suppress = true;
    int later = 0;
    // Returning true holds back the alert. The first step runs with true and shows none, the
    // second with false and shows the message.
    engine().errors().unhandled.connect(owner, [&](const RuntimeError&) { return suppress; });
    owner.onFrame([] { throw std::runtime_error("spilt"); });
    owner.onFrame([&] { ++later; });

    step();
    EXPECT_EQ(later, 1);
    EXPECT_EQ(alert(), nullptr);
    suppress = false;
    step();
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->message, "spilt");
}

}  // namespace
}  // namespace kettle::test
