/*
 * Puts widgets on top of the home screen, works them with fingers, the back key and game time, and
 * checks what is then seen, heard or counted. Ads go to a recorder instead of a real library, so
 * tests can read whether the banner is hidden and which interstitials were asked for. Many checks
 * look shortly before and shortly after something is due, so changing a widget's timing means
 * changing the waits here too.
 */
#include <filesystem>

#include "engine/display/display.h"
#include "engine/display/graphics.h"
#include "engine/display/image.h"
#include "engine/input/input.h"
#include "frame/frame.h"
#include "support/play_test.h"
#include "support/recorded_ads.h"
#include "world/button.h"
#include "world/damped_bounce.h"
#include "world/hint.h"
#include "world/ingredients_menu.h"
#include "world/power_button.h"
#include "world/progress_bar.h"
#include "world/recipe.h"
#include "world/show_interstitial.h"
#include "world/star_particles.h"

namespace kettle::test {
namespace {

constexpr Vec2 kCentre{160, 240};

// The widgets lie above the home screen.
class Widgets : public PlayTest {
protected:
    void SetUp() override {
        start();
        // From here on the game's calls about ads end up in ads_, which the tests can steer and
        // read.
        frame().lib_ads = &ads_;
    }

    // The stage holds the widget. The reference is good only until the widget is removed.
    template <class T>
    T& put(typename T::Params params, Vec2 at = kCentre) {
        auto& widget = stage().add<T>(world(), std::move(params));
        widget.moveTo(at);
        return widget;
    }
    // Channels count from 1. The sum includes what the game itself is playing, so tests compare it
    // with a count taken earlier.
    [[nodiscard]] int busyChannels() const {
        int busy = 0;
        for (int channel = 1; channel <= Audio::kChannels; ++channel)
            busy += engine().audio().onChannel(channel) ? 1 : 0;
        return busy;
    }

    RecordedAds ads_;
};

TEST_F(Widgets, EachEffectPlaysItsOwnFileAndSharedFilesLoadOnce) {
    using enum Effect;
    const std::pair<std::string_view, std::vector<Effect>> kFiles[] = {
        {"",
         {baby_touch, baby_sad, vgarden_show, vgarden_hide, pipes_water, foilbag_show, fgarden_fall_fruit,
          fgarden_fall_leaf}},
        {"snd_generic", {button, power_button, menu_touch}},
        {"shelf_slide", {menu_slide}},
        {"celebrate", {fireworks}},
        {"milk_note", {hint}},
        {"play_amb_loop", {playroom}},
        {"play_ball_beach_touch", {toy_ball_big_touch}},
        {"play_ball_small_touch", {toy_ball_small_touch}},
        {"play_ball_beach_bounce", {toy_ball_big_bounce}},
        {"play_ball_small_bounce", {toy_ball_small_bounce}},
        {"play_cube_move", {toy_cube}},
        {"play_duck", {toy_duck}},
        {"play_touch_ring", {toy_ring}},
        {"play_touch_ringtower", {toy_ringtower}},
        {"milk_spit_out", {baby_spit}},
        {"milk_drink", {baby_eat, baby_suck}},
        {"smoothie_drink", {baby_drink}},
        {"play_smile_01", {baby_smile_01}},
        {"play_smile_02", {baby_smile_02}},
        {"play_smile_03", {baby_smile_03}},
        {"play_smile_04", {baby_smile_04}},
        {"play_smile_05", {baby_smile_05}},
        {"play_smile_06", {baby_smile_06}},
        {"play_smile_07", {baby_smile_07}},
        {"play_smile_08", {baby_smile_08}},
        {"play_smile_09", {baby_smile_09}},
        {"play_smile_10", {baby_smile_10}},
        {"play_smile_11", {baby_smile_11}},
        {"play_smile_12", {baby_smile_12}},
        {"milk_on_table", {on_table}},
        {"vgarden_watering_loop", {hose_water}},
        {"vgarden_vegetable_grow_1", {vgarden_veg_grow1, vgarden_veg_grow2}},
        {"vgarden_vegetable_grow", {vgarden_veg_grow3}},
        {"vgarden_vege_pull", {vgarden_put_veg}},
        {"vgarden_worm_touch", {vgarden_put_worm}},
        {"smoothie_pour_fruit", {pot_drops, blender_put}},
        {"soup_boil", {pot_boil}},
        {"soup_spoon_mix", {spoon_stir}},
        {"soup_spoon_plate", {spoon_scoop}},
        {"pipes_turn", {pipes_segment}},
        {"pipes_finish", {pipes_wheel}},
        {"milk_water", {bottle_fill, blender_fill}},
        {"milk_bottle_close", {bottle_close}},
        {"milk_shake_loop", {bottle_shake}},
        {"milk_bag_open", {foilbag_open}},
        {"milk_pour_powder", {foilbag_pour}},
        {"fgarden_amb", {fgarden_bg}},
        {"fgarden_tree_shake", {fgarden_shake}},
        {"fgarden_to_box", {fgarden_put_fruit, fgarden_put_leaf}},
        {"smoothie_mixer_close", {blender_close}},
        {"smoothie_mixer_run_loop", {blender_mix}},
    };
    std::vector<Effect> effects;
    for (const auto& [file, names] : kFiles) effects.insert(effects.end(), names.begin(), names.end());
    // Relies on blender_mix being the last effect: its value plus one is then the number of
    // effects, and one added before it without a row above fails here.
    ASSERT_EQ(effects.size(), static_cast<std::size_t>(blender_mix) + 1);
    const int before = engine().liveCounts().sounds;
    Owner owner(engine());
    SoundEffectsPlayer player(world(), owner, effects);
    // Effects that share a file, such as pot_drops and blender_put, add one sound between them.
    EXPECT_EQ(engine().liveCounts().sounds - before, 49);  // of 50: the click is loaded already

    for (const auto& [file, names] : kFiles) {
        for (const Effect effect : names) {
            forgetEvents();
            player.playSound(effect);
            std::vector<std::string> heard;
            for (const Json& sound : events("sound"))
                heard.push_back(std::filesystem::path(sound["file"].get<std::string>()).stem().string());
            EXPECT_EQ(heard, file.empty() ? std::vector<std::string>{} : std::vector{std::string(file)})
                << "effect " << static_cast<int>(effect);
            // Stopped before the next effect, so that loops don't pile up on the channels.
            player.stopSound();
        }
    }
    // The player has to give back each sound that it loaded, which the count from before it was
    // made shows.
    player.delete_();
    EXPECT_EQ(engine().liveCounts().sounds, before);
}

TEST_F(Widgets, PlayerKeepsOneInstanceResumesAPausedOneAndStopsAll) {
    const int idle = busyChannels();
    Owner owner(engine());
    SoundEffectsPlayer player(world(), owner, {Effect::baby_touch, Effect::pot_boil, Effect::pot_drops});
    // These four calls take up one channel: baby_touch is silent, fireworks is not in the player's
    // list, and the second pot_boil finds the first still playing.
    player.playSound(Effect::baby_touch);
    player.playSound(Effect::fireworks);
    player.playSound(Effect::pot_boil);
    player.playSound(Effect::pot_boil);
    EXPECT_EQ(busyChannels(), idle + 1);

    // A paused sound keeps its channel however long it waits. The next playSound lets it run to
    // its end instead of starting another, so it is heard once in all.
    player.pauseSound();
    wait(30s);
    EXPECT_EQ(busyChannels(), idle + 1);
    player.playSound(Effect::pot_boil);
    wait(30s);
    EXPECT_EQ(busyChannels(), idle);
    EXPECT_EQ(heard("soup_boil"), 1);

    // Unlike playSound, this starts another instance at each call, so the channels run out.
    for (int i = 0; i < Audio::kChannels; ++i) player.repeatSound(Effect::pot_drops);
    EXPECT_TRUE(logged("Audio: no free channel!"));
    player.stopSound();
    EXPECT_EQ(busyChannels(), idle);

    // Tries both ways to be silent, an inactive player and sound switched off. What was asked for
    // meanwhile must not be made up for after isActive(true).
    player.isActive(false);
    player.repeatSound(Effect::pot_drops);
    player.isActive(true);
    frame().sounds.toggleSound(false);
    player.playSound(Effect::pot_drops);
    EXPECT_EQ(busyChannels(), idle);
}

TEST_F(Widgets, StarsFlyUpFallAndGo) {
    put<StarParticles>({.power = 30, .frequency = 1, .delay = 1500ms}).start();
    wait(200ms);
    ASSERT_EQ(all("star_particle").size(), 30U);
    for (const Seen& star : all("star_particle")) EXPECT_LT(star.centre().y, kCentre.y - 30);
    // The stars are now 1700 ms old and all still there; 600 ms later they must be gone, and their
    // physics bodies with them.
    wait(1500ms);
    EXPECT_EQ(all("star_particle").size(), 30U);
    wait(600ms);
    EXPECT_FALSE(sees("star_particle"));
    EXPECT_EQ(engine().liveCounts().bodies, 0);
    EXPECT_EQ(heard("celebrate"), 1);

    // Without a frequency given, a power of 2 has made 6 stars by now, three times the power.
    put<StarParticles>({.power = 2}).start();
    wait(2100ms);
    EXPECT_EQ(all("star_particle").size(), 6U);
}

TEST_F(Widgets, DampedBounceSwingsThroughItsTargets) {
    // The first two swings have the full amplitude, and each later one is the one before times the
    // damping. With 0.1 and 0.6 that is 0.1, 0.1, 0.06, 0.036 and 0.0216, below and above 1 in
    // turn, so 0.9, 1.1, 0.94, 1.036 and 0.9784.
    const struct {
        DampedBounce bounce;
        std::vector<float> targets;
    } cases[] = {
        {{}, {0.9F, 1.1F, 0.95F, 1.025F}},
        {{.amp = 0.2F}, {0.8F, 1.2F, 0.9F, 1.05F, 0.975F}},
        {{.time = 200ms, .damping = 0.6F}, {0.9F, 1.1F, 0.94F, 1.036F, 0.9784F}},
    };
    for (const auto& each : cases) {
        auto& node = stage().add<Group>();
        dampedBounce(node, each.bounce);
        for (const float target : each.targets) {
            wait(each.bounce.time);
            EXPECT_NEAR(node.xScale, target, 1e-4);
        }
        // The bounce ends on its last target and does not return to 1, so a node may stay at
        // 1.025.
        EXPECT_TRUE(node.tweens().empty());
    }
}

TEST_F(Widgets, ButtonActsAfterItsBounceAndLocksTheOthersOut) {
    int closes = 0;
    int nexts = 0;
    put<Button>({.id = Button::Id::Close, .listener = [&] { ++closes; }});
    auto& next = put<Button>({.id = Button::Id::Next, .listener = [&] { ++nexts; }}, {260, 240});

    // The first tap wins: until its bounce is over, neither the other button nor the back key does
    // anything, and the listener waits for the end of the bounce too.
    tap(kClose);
    tap(kNext);
    backKey();
    wait(200ms);
    EXPECT_EQ(closes, 0);
    wait(500ms);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(nexts, 0);
    EXPECT_EQ(heard("snd_generic"), 1);
    EXPECT_EQ(alert(), nullptr);

    // Three ways to use a finger: lifted off the button it does not count, slid off and back
    // before lifting it does, and put down elsewhere and lifted on the button it does not.
    drag(kCentre, {160, 320});
    wait(500ms);
    EXPECT_EQ(closes, 1);
    down(kCentre);
    slide({160, 320});
    slide(kCentre);
    up();
    settle();
    EXPECT_EQ(closes, 2);
    drag({60, 240}, kCentre);
    settle();
    EXPECT_EQ(closes, 2);

    // A scene that begins to change takes the finger away unannounced.
    down(kCentre);
    engine().input().setBlocked(true);
    wait(300ms);
    engine().input().setBlocked(false);
    EXPECT_TRUE(sees(kClose));
    // The block has already ended this press, so the lift must not complete it.
    up();
    settle();
    EXPECT_EQ(closes, 2);

    tap(kNext);
    // Removed in the middle of its bounce, the button must release the lock that it took, or no
    // other button would work again. Its listener is not called.
    next.remove();
    step();
    EXPECT_FALSE(world().any_button_used);
    EXPECT_EQ(nexts, 0);
}

TEST_F(Widgets, ButtonForgetsAFingerThatSlidOffOnceItLifts) {
    constexpr Vec2 kFloor{110, 500};
    enterPlayroom();
    const Vec2 home = get(kHome).centre();
    // The first finger starts on the button and lifts elsewhere; the second does the reverse. A
    // button that still remembered the first would take the second's lift for a press and leave
    // the playroom.
    drag(home, kFloor);
    drag(kFloor, home);
    settle();
    EXPECT_EQ(scene(), scene::kPlayroom);

    press(kHome);
    EXPECT_EQ(scene(), scene::kHome);
}

TEST_F(Widgets, OnlyAPressThatLeavesAGameIsAnOccasionForAnAd) {
    using enum AdOccasion::Id;
    const std::pair<AdOccasion, bool> cases[] = {
        {{Home}, false}, {{Next}, false}, {{Next, true}, true}, {{Close}, true}, {{BackButton}, true}};
    // An ad is due all the time, so the occasion alone decides whether one shows.
    ads_.adDue = true;
    for (const auto& [occasion, shows] : cases) {
        show_interstitial(frame(), occasion);
        // The flag tells whether an ad was shown. Resetting it in the same step keeps one case
        // from deciding the next.
        EXPECT_EQ(std::exchange(frame().notifications_init_blocked, false), shows);
    }
    EXPECT_THAT(ads_.interstitials, testing::Each("game_restart"));
}

TEST_F(Widgets, BarCountsBetweenItsEndsAndReportsEachFilling) {
    int fillings = 0;
    auto& bar = put<ProgressBar>({.levels = 10, .onFilled = [&] { ++fillings; }});
    const auto fill = [&] {
        wait(400ms);
        const auto& image = dynamic_cast<const Image&>(*get("progress_fill").node);
        // The mask moves against the picture, so their sum stays at -1 and the window in which the
        // fill shows stands still.
        EXPECT_NEAR(image.y + image.maskY, -1, 1e-3);
        return 226 - image.y;
    };
    // Must do nothing at zero. If it counted to -1, the next line would reach level 7 and 159.6
    // instead of 8 x 22.8 = 182.4.
    bar.decrease();
    bar.increase(8);
    EXPECT_NEAR(fill(), 182.4, 1e-3);
    // Goes from 8 to the end at 10 and no further. The call after it finds the bar full, so there
    // is still only one report; only a bar that has dropped below full reports again.
    bar.increase(5);
    bar.increase();
    EXPECT_EQ(fillings, 1);
    EXPECT_NEAR(fill(), 228, 1e-3);
    bar.decrease();
    EXPECT_FALSE(bar.isFilled());
    bar.increase();
    EXPECT_EQ(fillings, 2);
}

// What the eye sees of the fill: read down the tube beside its centre line, from just under the dome's top,
// clear of the rim, the star, the gleam and the marks.
TEST_F(Widgets, BarShowsEachOfItsLastLevelsShortOfTheNext) {
    constexpr float kStep = 228.0F / 10;
    constexpr float kFullTop = 112 - 228;  // of the fill, in the bar
    constexpr float kEdge = 1.5F;          // where the fill's top is drawn softly
    auto& bar = put<ProgressBar>({.levels = 10});
    bar.increase(7);
    const Display& display = engine().display();
    for (int level = 8; level <= 10; ++level) {
        bar.increase();
        wait(400ms);
        const Bitmap screen = display.capture(display.root());
        // The fill's top is at -70.4 for level 8, at -93.2 for 9 and at -116 for 10. The last lies
        // above the first point read, so a full bar is green all the way down.
        const float top = kFullTop + kStep * static_cast<float>(10 - level);
        for (float y = -106; y <= -40; ++y) {
            if (std::abs(y - top) < kEdge) continue;
            const Vec2 pixel =
                (kCentre + Vec2{1, y} - display.view().pointAt(anchor::kTopLeft)) * display.pixelsPerUnit();
            // Four bytes a pixel, row after row from the top.
            const auto* rgb = &screen.pixels.at(
                4 * (static_cast<std::size_t>(pixel.y) * screen.width + static_cast<std::size_t>(pixel.x)));
            // Green has to lead both red and blue by more than 30, which leaves out white and
            // grey.
            const bool green = rgb[1] > rgb[0] + 30 && rgb[1] > rgb[2] + 30;
            EXPECT_EQ(green, y > top) << "level " << level << ", " << y << " from the bar's centre";
        }
    }
}

TEST_F(Widgets, MenuSlidesInScrollsAndReportsTaps) {
    for (const bool modal : {true, false}) {
        std::vector<int> taps;
        auto& menu = put<IngredientsMenu>({.kind = IngredientsMenu::Kind::Fruits,
                                           .isModal = modal,
                                           .onItemTap = [&](int case_) { taps.push_back(case_); }},
                                          {500, 240});
        menu.show(Side::Right);
        wait(900ms);
        EXPECT_NEAR(get("icon_fruit1_1").centre().x, 45, 0.01);
        EXPECT_NEAR(get("icon_fruit2_1").centre().x, 127.5, 0.01);

        // Reports 1, then 2, and then 2 again from icon_fruit2_2, but that last one only if the
        // menu is not modal.
        tap("icon_fruit1_1");
        tap("icon_fruit2_1");
        tap("icon_fruit2_2");
        EXPECT_EQ(all("submenu_icon2").size(), 1U);
        // Scrolls left to bring the sixth fruit within reach. The drag starts on an icon, yet must
        // not be reported as a tap.
        drag(get("icon_fruit4_1").centre(), {20, 240});
        wait(1s);
        tap("icon_fruit6_1");
        menu.setActive(false);
        tap("icon_fruit5_1");
        EXPECT_EQ(taps, modal ? std::vector({1, 2, 6}) : std::vector({1, 2, 2, 6}));

        // Scrolls back to the start although the menu is inactive, which stops only the reports of
        // taps.
        drag({20, 400}, {300, 400});  // well below the strip
        wait(1s);
        EXPECT_NEAR(get("icon_fruit1_1").centre().x, 45, 0.1);
        menu.hide(Side::Right);
        wait(250ms);
        EXPECT_NEAR(menu.contentBounds().xMax, 0, 0.01);
        // The listener refers to this pass's taps, so the menu must go before they do.
        menu.remove();
    }
}

TEST_F(Widgets, PowerButtonBlinksOnceArmedAndFiresOnce) {
    int presses = 0;
    auto& power = put<PowerButton>({.onPress = [&] { ++presses; }});
    // Not armed yet, so this does nothing.
    tap(kCentre);
    EXPECT_EQ(presses, 0);
    power.activate();
    wait(2250ms);
    EXPECT_NEAR(get("button_red1").alpha, 0.5, 0.05);
    tap(kCentre);
    wait(3s);
    EXPECT_FALSE(sees("button_red1"));
    power.turnOff();
    wait(600ms);
    EXPECT_FALSE(sees("button_red2"));
    // The button has been used, so arming it again must not let it fire a second time.
    power.activate();
    tap(kCentre);
    EXPECT_EQ(presses, 1);
}

TEST_F(Widgets, RecipeListsTheStepsAndTheLastMarkCounts) {
    const struct {
        Dish wish;
        std::vector<std::string> steps;
    } cases[] = {
        {{Food::Bottle, 4}, {"pipe", "glass_water", "powder4", "bottle", "feed_baby"}},
        {{Food::Smoothie, 1}, {"basket", "glass_milk", "fruit1", "blender", "feed_baby"}},
        {{Food::Soup, 6}, {"basket", "vegetable6", "spices", "make_soup", "feed_baby"}},
    };
    for (const auto& each : cases) {
        auto& card = stage().add<Recipe>(world(), each.wish);
        // Item 1 is crossed, then ticked, and item 3 the other way round, so one must end with a
        // tick and the other with a cross. There are five steps, so the tick for item 6 must leave
        // no mark.
        card.crossItem(1);
        card.tickItem(1);
        card.tickItem(3);
        card.crossItem(3);
        card.tickItem(6);
        card.show();
        wait(300ms);
        // Steps lie 65 apart from 120 on, and exchange hands out the old y while it moves on to
        // the next: 120, 185, 250. That puts the cross of item 3 at 250.
        for (float y = 120; const std::string& name : each.steps) {
            EXPECT_EQ(get("recipe/icon_" + name).centre(), (Vec2{100, std::exchange(y, y + 65)}));
        }
        EXPECT_EQ(all("icon_tick").size(), 1U);
        EXPECT_EQ(get("icon_tick").centre(), (Vec2{210, 120}));
        EXPECT_EQ(get("icon_cross").centre(), (Vec2{210, 250}));
        card.remove();
    }
}

TEST_F(Widgets, HintOpensTheCardAndTheBackKeyClosesIt) {
    auto& room = stage().add<Group>();
    room.add<Hint>(world(), {.recipe = stage().add<Recipe>(world(), Dish{Food::Soup, 2}), .at = kCentre});

    tap("recipe/recipe.png");
    wait(300ms);
    EXPECT_FALSE(sees("background_recipe"));
    wait(500ms);
    EXPECT_EQ(get("background_recipe").alpha, 1);
    EXPECT_TRUE(ads_.bannerHidden);
    EXPECT_EQ(heard("milk_note"), 1);

    // With the card open, a press on the menu behind it must not leave the home screen.
    press("menu/logo");
    EXPECT_EQ(scene(), scene::kHome);
    // The first step back only closes the card and brings the banner back. Not until the second
    // does the question about leaving come up.
    goBack();
    EXPECT_FALSE(sees("background_recipe"));
    EXPECT_FALSE(ads_.bannerHidden);
    EXPECT_EQ(alert(), nullptr);
    goBack();
    EXPECT_NE(alert(), nullptr);
}

TEST_F(Widgets, HintBouncesAfterTenIdleSecondsUntilItIsStopped) {
    auto& hint = put<Hint>({.recipe = stage().add<Recipe>(world(), Dish{})});
    wait(9s);
    // A touch anywhere starts the ten seconds anew: the hint is still at rest 9.9 s later, almost
    // 19 s after it appeared.
    tap({300, 20});
    wait(9900ms);
    EXPECT_EQ(hint.xScale, 1);
    wait(800ms);
    EXPECT_FLOAT_EQ(hint.xScale, 1.025F);

    // Needed because the bounce leaves the hint at 1.025, and the last check expects exactly 1.
    hint.setScale(1);
    // Stops the timer for good: the plain reset that follows must not start it again.
    hint.resetTimer(true);
    hint.resetTimer();
    wait(25s);
    EXPECT_EQ(hint.xScale, 1);
}

}  // namespace
}  // namespace kettle::test
