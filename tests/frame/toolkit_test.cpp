/*
 * Exercises the frame's building blocks on the title of a running game: objects with their layers
 * and items, pausing, sounds, effects, shakes, buttons, toggles and labels. Callbacks add a mark
 * to one shared string, so a single comparison shows which of them ran, how often and in what
 * order. The tests start something, let time pass with wait() or step(), and read the node or the
 * string at chosen moments.
 */
#include "engine/audio/audio.h"
#include "engine/display/shapes.h"
#include "frame/frame.h"
#include "frame/lib_loading.h"
#include "frame/shake.h"
#include "frame/toggle.h"
#include "frame/ui.h"
#include "support/app_test.h"

namespace kettle::test {
namespace {

constexpr Vec2 kFreeSpot{240, 100};  // nothing on the title takes a touch here

class Toolkit : public AppTest {
protected:
    void SetUp() override { start({.store = "velmora", .debug = true}); }

    // Stands with its centre on the parent's origin, so its bounds run from -10 to 10 both ways.
    static Rect& square(Group& parent) { return parent.add<Rect>({.size = {20, 20}}); }
    [[nodiscard]] const UiEffects& effects() const { return frame().ui_effects; }
    // Keeps the pointer and not a copy of the text, so the mark has to outlive the callback, as a
    // string literal does.
    Callback note(const char* mark) {
        return [this, mark] { notes += mark; };
    }

    std::string notes;
};

TEST_F(Toolkit, AnObjectTakesEverythingItHoldsWithIt) {
    // The ad manager makes things of its own when it starts, which would upset the comparison of
    // the counts at the end.
    wait(1s);  // until the ad manager has started
    const LiveCounts before = engine().liveCounts();
    Object& object = new_object(frame(), stage());
    // The item, the group and the layer are put into the stage, so they don't go away as children
    // of the object; destroy() has to find them through what the object has recorded.
    Rect& item = object.items.set("item", square(stage()));
    stage().insert(*object.add_group("lent", "back"));
    stage().insert(*object.add_layer("front"));
    object.items.set("dots", new_loading_dots(frame(), object));
    object.after(100ms, note("timer"));
    effects().press(item, note("bounce"));
    // A sound that loops forever doesn't end by itself, so its end below is the work of destroy().
    const Playback sound = object.play_sound("button_sound", {.loops = Audio::kLoopForever});
    EXPECT_TRUE(sound.playing());

    object.destroy();
    // A second call must change nothing.
    object.destroy();
    // Well past the 100 milliseconds of the timer, which would have left its mark by now.
    wait(500ms);
    EXPECT_EQ(notes, "");
    EXPECT_FALSE(sound);
    EXPECT_EQ(engine().liveCounts(), before);
}

TEST_F(Toolkit, ALayerIsMadeOnceAndAGroupMovesOnlyToOneThatExists) {
    Object& object = new_object(frame(), stage());
    Group* group = object.add_group("toys", "back");
    // A new group brings its missing layer with it, so the add_layer below finds "back" taken and
    // returns null.
    EXPECT_EQ(group->parent(), object.layers["back"]);
    EXPECT_EQ(object.add_layer("back"), nullptr);
    // The group exists already, and for it no layer is made: the call hands back the same group,
    // and "front" stays unknown.
    EXPECT_EQ(object.add_group("toys", "front"), group);
    EXPECT_EQ(object.layers["front"], nullptr);
    const Group* front = object.add_layer("front");
    // The same call as before, but now the layer is there, so the group moves.
    EXPECT_EQ(object.add_group("toys", "front")->parent(), front);
}

TEST_F(Toolkit, APauseHoldsAllButTheItemsThatIgnoreIt) {
    Object& object = new_object(frame(), stage());
    // The delays of 100 to 400 milliseconds differ, so that the order of the marks after the pause
    // is certain.
    object.after(100ms, note("own "));
    Rect& item = object.items.set("item", square(object));
    item.after(200ms, note("item "));
    object.items.set("nested", new_object(frame(), object)).after(300ms, note("nested "));
    Group& layer = *object.add_layer("back");
    layer.after(400ms, note("layer "));
    Object& free = object.items.set("free", new_object(frame(), object));
    free.after(100ms, note("free "));
    free.tween(free, {.x = 10, .time = 100ms});
    object.ignore_pause("free");
    const Playback sound = object.play_sound("button_sound", {});
    const SoundRef loop = frame().sounds.load_sound("button_sound");
    // Played on the layer and the item and not through the object's play_sound, which is why the
    // pause leaves them running while it holds the object's own sound.
    const std::array others{engine().audio().play(layer, loop, {.loops = Audio::kLoopForever}),
                            engine().audio().play(item, loop, {.loops = Audio::kLoopForever})};

    object.pause(true);
    // Pauses don't add up: the single pause(false) below ends both.
    object.pause(true);
    wait(1s);
    EXPECT_EQ(notes, "free ");
    EXPECT_EQ(free.x, 10);
    EXPECT_TRUE(sound.paused());
    EXPECT_TRUE(others[0].playing() && others[1].playing()) << "the sounds of a layer and an item are theirs";
    object.pause(false);
    // The held timers go on with what was left of their delays, here all of it. The longest needs
    // 400 milliseconds.
    wait(500ms);
    EXPECT_EQ(notes, "free own item nested layer ");
}

TEST_F(Toolkit, TheMusicCrossFadesAndCanOutlastAStop) {
    Sounds& sounds = frame().sounds;
    const Playback old = sounds.channels.bgMusic;
    const Playback music = sounds.bgMusic();
    // The old music is still there after 900 milliseconds and gone after 1100, so the fade takes
    // about a second. The handle turns false once its sound has ended.
    wait(900ms);
    EXPECT_TRUE(old.playing());
    wait(200ms);
    EXPECT_FALSE(old);
    const Playback click = sounds.buttonSound();
    EXPECT_GT(click.channel(), 2);
    // The click sits on a channel above 2 and ends here, while the music plays on.
    sounds.stop(3, true);
    // An unknown name gives an empty handle and doesn't throw.
    EXPECT_FALSE(click || sounds.play_sound("unknown"));
    EXPECT_TRUE(music.playing());
}

TEST_F(Toolkit, ABounceRunsItsKeyframesAndReplacesTheOneOfItsName) {
    Rect& node = square(stage());
    // Hidden, to tell a refused bounce from one that runs: the refused one leaves the node hidden
    // and at scale 1 in spite of its start scale of 5, the other shows it.
    node.isVisible = false;
    effects().bounce(node, {.times = {100ms}, .scales = {2, 3}, .start_scale_x = 5});
    EXPECT_TRUE(logged("UI EFFECTS: Lenghts of times and scales tables must match!"));
    EXPECT_TRUE(!node.isVisible && node.xScale == 1);

    // Loops until it is replaced, and a loop doesn't call its callback, so "loop" is missing from
    // the notes throughout.
    effects().bounce(node, {.times = {100ms}, .scales = {4}, .loop = true, .callback = note("loop")});
    wait(500ms);
    // Has no name of its own, like the loop above, and so takes its place. The flip applies to x
    // alone, which makes the first keyframe -2 by 2.
    effects().bounce(node, {.times = {100ms, 100ms},
                            .scales = {2, 3},
                            .flipped = -1,
                            .step_callbacks = {note("1"), note("2")},
                            .callback = note(" end")});
    wait(100ms);
    EXPECT_EQ((Vec2{node.xScale, node.yScale}), (Vec2{-2, 2}));
    wait(100ms);
    // The last keyframe calls no step callback, so there is no "2"; the callback for the end
    // follows one step later.
    EXPECT_EQ(notes, "1");
    step();
    EXPECT_EQ(notes, "1 end");
    EXPECT_TRUE(node.isVisible);

    effects().press(node, note(" press"));
    // The stop ends the press, whose callback is dropped, runs its own callback and puts the scale
    // back to 1.
    effects().bounce(node, {.action = UiEffects::Action::Stop, .callback = note(" stop")});
    wait(500ms);
    EXPECT_EQ(notes, "1 end stop");
    EXPECT_EQ(node.xScale, 1);
}

TEST_F(Toolkit, OffsetsAddUpWhileAnEffectOfAnotherNameRuns) {
    Rect& node = square(stage());
    effects().bouncexy(node,
                       {.times = {100ms, 100ms}, .offsets_x = {5, 1}, .offsets_y = {0, -2}, .loop = true});
    effects().bounce_alpha(node, {.name = "blink", .times = {100ms, 100ms}, .values = {0, 0.5F}});
    // Two rounds of 200 milliseconds. The offsets are added to the place reached so far: x is 2 *
    // (5 + 1) = 12 and y is 2 * (0 - 2) = -4. The blink bears another name, so it runs beside the
    // loop and stops at its last value, 0.5.
    wait(400ms);
    EXPECT_EQ(node.position(), (Vec2{12, -4}));
    EXPECT_EQ(node.alpha, 0.5F);
}

TEST_F(Toolkit, AShakeDiesDownAboutItsPivotAndRestoresThePose) {
    Rect& node = square(stage());
    shake(node, {.time_min = 400ms,
                 .loops = 1,
                 .angle_decrease_factor = 0.5F,
                 .yReference_offset = 10,
                 .callback = note("done")});
    // The anchor moves along with y, so the node turns about a point 10 lower but stays where it
    // was drawn.
    EXPECT_EQ(node.contentBounds(), (Box{-10, -10, 10, 10}));
    // One cycle of 400 milliseconds: a quarter out to 10 degrees, a half to the other side, where
    // the factor 0.5 leaves -5, and a quarter back to 0.
    for (const auto& [time, angle] : {std::pair{100ms, 10.0F}, {200ms, -5.0F}, {100ms, 0.0F}}) {
        EXPECT_EQ(node.y, 10);
        wait(time);
        EXPECT_EQ(node.rotation, angle);
    }
    EXPECT_EQ(notes, "done");
    EXPECT_TRUE(node.y == 0 && node.anchor == anchor::kCentre);
}

TEST_F(Toolkit, AStoredSwingMovesThePivotAtItsFirstStartOnly) {
    Rect& node = square(stage());
    const ShakeEffect swing =
        add_shake_effect(node, {.loops = 1, .yReference_offset = 10, .callback = note("done")});
    swing.start_shake();
    wait(100ms);
    // Stopped with true, the pivot stays moved, and the next start doesn't move it again: y is 10
    // and not 20.
    swing.stop_shake(true);
    swing.start_shake();
    EXPECT_EQ(node.y, 10);
    // Without the argument the stop puts the pivot back, and the start after it leaves it there.
    swing.stop_shake();
    swing.start_shake();
    EXPECT_EQ(node.y, 0) << "the stop has put it back";
    wait(600ms);
    // One mark for the swing that ran to its end; the two that were stopped have left none.
    EXPECT_EQ(notes, "done");
    EXPECT_TRUE(node.y == 0 && node.rotation == 0);
    swing.start_shake();
    EXPECT_EQ(node.y, 10) << "a fresh start after the cycles";
}

TEST_F(Toolkit, AButtonFollowsTheFingerAndFiresOnce) {
    ui::newButton(stage(), {.defaultSrc = "images/parental_gate/cancel.png",
                            .defaultX = 40,
                            .defaultY = 40,
                            .overSrc = "images/parental_gate/continue.png",
                            .overX = 40,
                            .overY = 40,
                            .text = "Stop",
                            .onRelease =
                                [this](const Touch& touch) {
                                    // The release is also reported when the finger has left the
                                    // button or the touch was cancelled, so the callback has to
                                    // look at which it was.
                                    notes += touch.moved() ? "out " : touch.cancelled() ? "cancel " : "fire";
                                    return true;
                                },
                            .x = kFreeSpot.x,
                            .y = kFreeSpot.y})
        .setText("Go!");
    EXPECT_EQ(all("Go!").size(), 10) << "a shadow, eight outlines and the caption";
    EXPECT_FALSE(sees("Stop"));

    down(kFreeSpot);
    EXPECT_TRUE(sees("continue") && !sees("cancel"));
    move({0, 0});
    EXPECT_FALSE(sees("continue"));
    up();
    down(kFreeSpot);
    cancel();
    tap(kFreeSpot);
    // The first tap has fired and used the button up, so this one adds no mark. The releases
    // marked "out" and "cancel" did not use it up.
    tap(kFreeSpot);
    EXPECT_EQ(notes, "out cancel fire");
}

TEST_F(Toolkit, ATextToggleFlipsAsAFingerLandsInItsHitArea) {
    auto& toggle = stage().add<Toggle>({.onText = "Loud", .offText = "Hush", .callback = [this](Toggle& it) {
                                            notes += it.state() ? "1" : "0";
                                        }});
    toggle.moveTo(kFreeSpot);
    const Box face = get("Loud").bounds;
    // Inside the text, near its lower edge, and yet a miss, while the next point, a fifth of the
    // width past the right edge, is a hit. The hit area is not the box of the text.
    tap(face.pointAt({0.5F, 0.95F}));
    EXPECT_EQ(notes, "");
    down(face.pointAt({1.2F, 0.5F}));
    EXPECT_TRUE(sees("Hush") && !sees("Loud"));
    up();
    // The state is off already, but the second argument asks for the callback, which gives the
    // second 0. The call after it changes the state without a callback.
    toggle.setState(false, true);
    toggle.setState(true);
    EXPECT_EQ(notes, "00");
}

TEST_F(Toolkit, ALabelStaysAlignedInItsBoxWhenItsTextChanges) {
    // The middle value is the point across the text that has to stay put, the last one is where.
    // The bounds are x, y, width and height: the centre lies at 10 + 210 / 2 = 115 and the right
    // edge at 10 + 210 = 220.
    for (const auto& [align, from, along] : {std::tuple{TextAlign::Left, 0.0F, 10.0F},
                                             {TextAlign::Centre, 0.5F, 115.0F},
                                             {TextAlign::Right, 1.0F, 220.0F}}) {
        ui::Label& label =
            ui::newLabel(stage(), {.bounds = {{10, 20, 210, 60}}, .text = "a", .align = align});
        label.setText("porridge");
        const Box text = get("porridge").bounds;
        EXPECT_NEAR(text.pointAt({from, 0}).x, along, 0.01);
        EXPECT_NEAR(text.yMin, 20, 0.01);
        // Or the next round would find two labels with the same text.
        label.remove();
    }
}

}  // namespace
}  // namespace kettle::test
