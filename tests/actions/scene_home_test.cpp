/*
 * Tests the home screen: its layout per device and store, the ways into the playroom, the saved
 * sound switches, the privacy link and the back key. Tests pass the device and settings to
 * start(), and a further start() begins again with new ones. Results are read from positions on
 * screen, alerts and recorded events.
 */
#include "frame/frame.h"
#include "support/play_test.h"

namespace kettle::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Home : public PlayTest {};

TEST_F(Home, LaysItselfOutForTheEditionAndTheScreen) {
    start({.device = "android", .store = "play"});
    EXPECT_TRUE(sees("1.35.p"));
    EXPECT_EQ(get("logo").centre(), (Vec2{80, 103}));
    EXPECT_EQ(get("button_start").centre(), (Vec2{274, 437}));
    EXPECT_EQ(get("privacy_policy_text").centre(), (Vec2{160, 468}));

    // The shorter screen moves the logo up by 30 and the start button by 112, while their x stays
    // the same.
    start({.device = "ipad", .store = "itunes", .set = {{"showAds", false}, {"hide_privacy_button", true}}});
    EXPECT_TRUE(sees("1.35.i"));
    EXPECT_EQ(get("logo").centre(), (Vec2{80, 73}));
    EXPECT_EQ(get("button_start").centre(), (Vec2{274, 325}));
    EXPECT_FALSE(sees("privacy_policy"));
}

TEST_F(Home, StartsOnceHoweverOftenItIsPressedAndIsReadyAgainOnReturn) {
    start({.set = {{"parental_gate", false}}});
    for (const auto* control : {"button_start", "logo"}) {
        // Sounds are counted per pass, so those of the pass before have to go first.
        forgetEvents();
        // Four quick taps, and the first must win: one sound, one change of scene, and no privacy
        // alert from the last.
        for (const auto* name : {control, "button_start", "logo", "privacy_policy_text"}) tap(name);
        wait(1s);
        EXPECT_EQ(scene(), scene::kPlayroom);
        EXPECT_EQ(heard("snd_generic"), 1);
        EXPECT_EQ(alert(), nullptr);

        press(kHome);
        wait(2150ms);
        // The button swells while it waits, and at this moment it should be 88 * 1.2 = 105.6 wide.
        // This shows that the animation starts again on return.
        EXPECT_NEAR(get("button_start").bounds.width(), 88 * 1.2, 2);
    }
    EXPECT_TRUE(frame().utils.showRateDialog);
}

TEST_F(Home, SwitchesAreSavedAndSilenceTheGame) {
    start();
    press("button_sound_11");
    press("button_music_on");
    // Two presses but one click, since the sound is already off at the second.
    EXPECT_EQ(heard("snd_generic"), 1);

    restart();
    EXPECT_TRUE(sees("button_music_off"));
    EXPECT_FALSE(frame().sounds.channels.bgMusic.playing());
    forgetEvents();
    enterPlayroom();
    tap("toy6.png");
    press(kHome);
    press("button_sound_12");
    // The press that turns the sound back on is silent as well.
    EXPECT_THAT(events("sound"), IsEmpty());
    enterPlayroom();
    // The playroom was entered twice, but the first time without sound.
    EXPECT_EQ(heard("play_amb_loop"), 1);
}

TEST_F(Home, PrivacyPolicyOpensOnlyBehindTheGateAndAYes) {
    start({.set = {{"parental_gate", true}}});
    tap("privacy_policy_text");
    wait(1s);
    EXPECT_TRUE(sees("parental_gate"));
    goBack();
    wait(1s);
    EXPECT_FALSE(sees("parental_gate"));
    EXPECT_EQ(alert(), nullptr);

    start({.set = {{"parental_gate", false}}});
    frame().nilopa_settings.hosts.web = "studio.example";
    // Button 1 declines, which the check at the head of the second pass confirms; button 2 opens
    // the page.
    for (const int button : {1, 2}) {
        EXPECT_THAT(urls(), IsEmpty());
        tap("privacy_policy_text");
        answerAlert(button);
    }
    EXPECT_THAT(urls(), ElementsAre("https://studio.example/privacy-policy.shtml"));
}

TEST_F(Home, BackKeyAsksBeforeTheAppEnds) {
    const struct {
        std::string device;
        std::string key;
        bool asks;
    } cases[] = {
        {"android", "back", true}, {"android", "q", false},        {"desktop", "q", true},
        {"iphone", "back", false}, {"iphone", "deleteBack", true},
    };
    // Every case starts the game anew, so an alert left by one cannot count for the next. The last
    // row has to be one that asks, because the lines below answer its alert.
    for (const auto& each : cases) {
        start({.device = each.device});
        key(each.key);
        wait(250ms);
        EXPECT_EQ(alert() != nullptr, each.asks) << each.device << " " << each.key;
    }
    answerAlert(2);
    EXPECT_THAT(events("exit"), IsEmpty());
    // Answer 2 kept the app running, so the key must be able to ask again; answer 1 then ends it.
    key("deleteBack");
    wait(250ms);
    answerAlert(1);
    EXPECT_EQ(events("exit").size(), 1U);
}

}  // namespace
}  // namespace kettle::test
