#include "actions/game_scene.h"
#include "engine/core/random.h"
#include "engine/display/display.h"
#include "engine/io/bus.h"
#include "engine/scenes/scene_manager.h"
#include "frame/frame.h"
#include "support/play_test.h"
#include "support/recorded_ads.h"
#include "world/baby.h"

namespace kettle::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A mini-game that is won from the start.
class WonGame : public MiniGameScene {
public:
    // The scene named here is the one that "next" leads to, so the first press in feed() lands in
    // the kitchen. Celebrating straight from the constructor makes that press possible at once.
    explicit WonGame(World& world) : MiniGameScene(world, scene::kMilk) {
        addControls({});
        celebrate();
    }
};

// A kitchen whose first "next" gives the verdict.
class QuickKitchen : public GameScene {
public:
    // Takes the baby out of the playroom and changes its place, size and bubble. The playroom has
    // to undo this on return, which the served-baby test checks.
    QuickKitchen(World& world, bool right) : GameScene(world, Button::Id::Playroom), right_(right) {
        insert(*world.curr_baby);
        world.curr_baby->moveTo({200, 420});
        world.curr_baby->setScale(2);
        world.curr_baby->hideDesire();
        addControls({});
        nextButton().isVisible = true;
    }

    void hide(Phase phase) override {
        GameScene::hide(phase);
        if (phase == Phase::Did) return;
        // The kitchen's group owns the baby by now and would destroy it along with the scene.
        // Before the scene goes, the baby moves to the stage, hidden, so the playroom can take it
        // back.
        engine().display().stage().insert(*world_.curr_baby);
        world_.curr_baby->isVisible = false;
    }

private:
    void onNext() override {
        // The exit button doubles as the state: visible means no verdict yet, hidden means it was
        // given and this press finishes the chain.
        if (!exitButton().isVisible) return finish();
        world_.curr_baby->isFedCorrect(right_);
        exitButton().isVisible = false;
    }

    bool right_;
};

// The real home screen, playroom and skeleton, with chains that need no playing.
class SceneFlow : public PlayTest {
protected:
    void SetUp() override {
        start();
        // This and the scene definitions change the running game, so start() has to come first,
        // and the playroom is entered only once they are in place.
        frame().lib_ads = &ads_;
        for (const auto name : {scene::kPipes, scene::kFGarden, scene::kVGarden}) {
            scenes().define(name, [this] { return std::make_unique<WonGame>(world()); });
        }
        // right_ is read when the kitchen is built, so a test can change the verdict between two
        // chains.
        scenes().define(scene::kMilk, [this] { return std::make_unique<QuickKitchen>(world(), right_); });
        enterPlayroom();
    }

    [[nodiscard]] SceneManager& scenes() const { return engine().scenes(); }

    // Stops in the kitchen after the verdict. One more "next", or finishChain(), is needed to
    // reach the finish popup and leave.
    void feed(Food food) {
        chooseBaby(food);
        press(kNext);
        press(kNext);
    }
    // Taken after a first visit, which starts services that last for the whole run.
    void countWhatLivesAtHome() {
        press(kHome);
        // Timers still running would be counted in the baseline and make later comparisons fail
        // once they end.
        waitUntil([this] { return engine().liveCounts().timers == 0; });
        atHome_ = engine().liveCounts();
        enterPlayroom();
    }
    void expectNothingLeftAtHome() {
        ASSERT_EQ(scene(), scene::kHome);
        wait(500ms);
        EXPECT_EQ(engine().liveCounts(), atHome_);
        EXPECT_FALSE(world().any_button_used);
        EXPECT_FALSE(ads_.bannerHidden);
    }

    RecordedAds ads_;
    bool right_ = true;
    LiveCounts atHome_{};
};

TEST_F(SceneFlow, EachWishLeadsToItsMiniGameAndAnExitBringsTheBabyBackUnserved) {
    EXPECT_FALSE(frame().utils.showRateDialog);
    countWhatLivesAtHome();
    const std::pair<Food, std::string_view> chains[] = {
        {Food::Bottle, scene::kPipes}, {Food::Smoothie, scene::kFGarden}, {Food::Soup, scene::kVGarden}};
    for (const auto& [food, game] : chains) {
        // Taken before the choice, so that the same baby can be examined after the trip.
        const Handle<Baby> baby = babyWishing(food);
        chooseBaby(food);
        EXPECT_EQ(scene(), game);
        EXPECT_TRUE(ads_.bannerHidden);
        exitToPlayroom();
        EXPECT_EQ(scenes().scene(game), nullptr);
        EXPECT_FALSE(ads_.bannerHidden);
        EXPECT_EQ(baby->getBehavior(), Behavior::LittleSad);
        EXPECT_EQ(all("bubble_speech").size(), 3U);
    }
    EXPECT_THAT(ads_.interstitials, ElementsAre("minigame_exit", "minigame_exit", "minigame_exit"));
    EXPECT_TRUE(frame().utils.showRateDialog);
    // One for entering in SetUp, one for coming back in countWhatLivesAtHome and three for the
    // exits: 1 + 1 + 3 = 5.
    EXPECT_EQ(heard("play_amb_loop"), 5);
    press(kHome);
    expectNothingLeftAtHome();
}

TEST_F(SceneFlow, SecondTapDuringTheBubblesBounceIsIgnored) {
    // All three taps fall before the first has changed the scene. Only the first may count: one
    // attempt for baby 0, none for baby 1, and no trip home.
    tap(world().babies[0]->position());
    tap(world().babies[1]->position());
    tap(kHome);
    wait(1s);
    EXPECT_EQ(world().curr_baby.get(), world().babies[0].get());
    EXPECT_THAT(world().curr_attempts, ElementsAre(1, 0, 0));
    EXPECT_EQ(scenes().previous(), scene::kPlayroom);
}

TEST_F(SceneFlow, ServedBabyReturnsToItsSeatAndIsReplacedAfterTheNextChain) {
    for (const bool right : {true, false}) {
        right_ = right;
        const Handle<Baby> baby = *world().babies[1];
        const Food food = baby->getDesire().food;
        const int place = baby->getPlace();
        feed(food);
        // In the kitchen the previous scene is the mini-game, which must already be gone.
        EXPECT_EQ(scenes().scene(scenes().previous()), nullptr);
        finishChain();

        EXPECT_EQ(scenes().scene(scene::kMilk), nullptr);
        EXPECT_EQ(baby->position(), (Vec2{255, 240}));
        EXPECT_EQ(baby->xScale, 1);
        EXPECT_EQ(baby->getPlace(), place);
        EXPECT_EQ(baby->getBehavior() == Behavior::Sad, !right);
        // Three bodies but two bubbles: the served baby keeps its seat without a wish, and tapping
        // it leads nowhere.
        EXPECT_EQ(all("_body.png").size(), 3U);
        EXPECT_EQ(all("bubble_speech").size(), 2U);
        tap(baby->position());
        wait(1s);
        EXPECT_EQ(scene(), scene::kPlayroom);

        // Leaving another baby's game is enough to bring the replacement. The old handle goes
        // empty, while the newcomer has the same food and seat.
        chooseBaby(world().babies[0]->getDesire().food);
        exitToPlayroom();
        EXPECT_FALSE(baby);
        const Baby& next = *world().babies[1];
        EXPECT_EQ(next.getDesire().food, food);
        EXPECT_EQ(next.position(), (Vec2{255, 240}));
        EXPECT_EQ(next.getPlace(), place);
        // The picture of the wish sits 50 to the left of the baby: 255 - 50 = 205.
        EXPECT_NEAR(next.getDesireImg().contentBounds().centre().x, 205, 0.01);
    }
}

TEST_F(SceneFlow, BabyGivesUpAtItsHundredthChoice) {
    const Handle<Baby> baby = *world().babies[2];
    // Choosing the baby in feed() makes it 100. It ends up sad although right_ is true, so giving
    // up outweighs a correct meal.
    world().curr_attempts[2] = 99;
    feed(baby->getDesire().food);
    finishChain();
    EXPECT_EQ(baby->getBehavior(), Behavior::Sad);
    chooseBaby(world().babies[0]->getDesire().food);
    exitToPlayroom();
    EXPECT_FALSE(baby);
    // Baby 0 was chosen once and came back unserved, so its attempt stays; the new baby on the
    // last seat starts from zero.
    EXPECT_THAT(world().curr_attempts, ElementsAre(1, 0, 0));
}

TEST_F(SceneFlow, ExitPopupLeavesOnlyOnOk) {
    chooseBaby(Food::Bottle);
    press(kClose);
    // Kept for later presses, since the popup opens again in the same place.
    const Vec2 ok = get(kOk).centre();
    tap({160, 200});  // the frame
    // A finger that goes down on OK but lifts 27 lower does not press it.
    drag(ok, ok + Vec2{0, 27});
    wait(500ms);
    EXPECT_TRUE(sees("title_quit"));

    const Callback cancellations[] = {
        [this] { tap(kNext); },  // lands on the dimmed screen
        [this] { press(kClose); },
        [this] { goBack(); },
    };
    // Each round closes the popup in its own way and opens it again, so it is open once more after
    // the loop.
    for (const Callback& cancellation : cancellations) {
        cancellation();
        EXPECT_FALSE(sees("title_quit"));
        goBack();
        EXPECT_TRUE(sees("title_quit"));
    }
    EXPECT_EQ(scene(), scene::kPipes);
    EXPECT_THAT(ads_.interstitials, IsEmpty());

    // Sliding off the button and back before lifting still counts as a press. The tap and back key
    // that follow come during the exit and must not disturb it or cause a second ad.
    down(ok);
    slide(ok + Vec2{0, 60});
    slide(ok);
    up();
    tap({20, 20});
    backKey();
    wait(1s);
    EXPECT_EQ(scene(), scene::kPlayroom);
    EXPECT_THAT(ads_.interstitials, ElementsAre("minigame_exit"));
}

TEST_F(SceneFlow, FinishPopupWaitsForTheAdButNoLongerThanSixSeconds) {
    ads_.adDue = true;
    // Bottle gets word that the ad has closed, and OK appears at once. Soup never does, so OK has
    // to appear by itself: 900 + 4900 + 400 ms puts the check just past six seconds.
    for (const Food food : {Food::Bottle, Food::Soup}) {
        ads_.interstitials.clear();
        feed(food);
        press(kNext);
        EXPECT_TRUE(sees(iconOf(world().curr_baby->getDesire())));
        wait(900ms);
        EXPECT_THAT(ads_.interstitials, IsEmpty());
        wait(4900ms);
        EXPECT_THAT(ads_.interstitials, ElementsAre("minigame_finished"));
        EXPECT_FALSE(sees(kOk));
        if (food == Food::Bottle) {
            engine().bus().announce("interstitialClose");
        } else {
            wait(400ms);
        }
        ASSERT_TRUE(sees(kOk));

        wait(250ms);
        tap(kOk);
        engine().bus().announce("interstitialClose");  // a late one must not swallow the press
        wait(500ms);
        EXPECT_EQ(scene(), scene::kPlayroom);
    }
}

TEST_F(SceneFlow, FinishPopupWithAdsOffDoesNotWaitForTheAdItAsksFor) {
    ads_.adDue = true;
    frame().nilopa_settings.showAds = false;
    feed(Food::Bottle);
    press(kNext);
    // Far less than the six seconds allowed for an ad, so OK cannot have waited for one. The
    // request itself is still recorded a little later.
    wait(300ms);
    EXPECT_TRUE(sees(kOk));
    wait(1s);
    EXPECT_THAT(ads_.interstitials, ElementsAre("minigame_finished"));
}

TEST_F(SceneFlow, BackKeyAcceptsTheFinishPopupBeforeItsAdIsAskedFor) {
    countWhatLivesAtHome();
    ads_.adDue = true;
    feed(Food::Smoothie);
    // After the verdict the back key leads to the finish popup, not to the one for quitting.
    goBack();
    EXPECT_TRUE(sees("title_finished"));
    goBack();
    wait(2s);
    EXPECT_EQ(scene(), scene::kPlayroom);
    // Accepting this early also drops the pending request; two seconds later no ad has been
    // recorded.
    EXPECT_THAT(ads_.interstitials, IsEmpty());

    // The first key leads home. The second comes during that change and must not bring up the
    // question about ending the app.
    backKey();
    backKey();
    wait(1s);
    EXPECT_EQ(alert(), nullptr);
    expectNothingLeftAtHome();
}

TEST_F(SceneFlow, RateDialogComesAfterAFinishOnceItIsDue) {
    feed(Food::Bottle);
    finishChain();
    EXPECT_EQ(alert(), nullptr);
    // The first finish shows no dialog. Only after 25 hours have passed and the setting is on does
    // the second one bring it.
    skip(std::chrono::hours(25));
    frame().nilopa_settings.rateDialog = true;
    feed(Food::Soup);
    press(kNext);
    backKey();
    waitUntil([this] { return alert() != nullptr; }, 1s);
    EXPECT_EQ(alert()->buttons.at(0), "Rate");
    EXPECT_TRUE(frame().notifications_init_blocked);
}

// Buttons, babies and the back key, in any order and at any moment of a fade or a press.
TEST_F(SceneFlow, SurvivesAChildThatHitsEverything) {
    countWhatLivesAtHome();
    // A fixed seed repeats the same run each time, so a failure can be reproduced.
    Random child(7);
    // kNext and kOk are listed twice, which gives each a 2 in 9 chance and carries the child
    // further through the chains.
    const std::string_view targets[] = {kClose, kHome,       kNext,   kNext,      kOk,
                                        kOk,    "_body.png", "toys/", "menu/logo"};
    for (int round = 0; round < 6; ++round) {
        for (int i = 0; i < 250; ++i) {
            const std::vector<Seen> seen = all(targets[child.index(std::size(targets))]);
            // The targets were looked up before this, so the next touch may hit a spot whose
            // button has just gone.
            if (child.integer(1, 12) == 1) backKey();
            if (!seen.empty()) {
                down(seen[child.index(seen.size())].centre());
                // One time in four the finger stays down, and the next touch begins without a
                // release.
                if (child.integer(1, 4) > 1) up();
            }
            step(child.integer(0, 12));
        }
        up();
        wait(1s);
        while (alert() != nullptr) answerAlert(2);
        // Finds the way home from wherever the child stopped. Popups come first because they cover
        // the rest; then a game or kitchen before its verdict is left, a kitchen after it is
        // finished, and the playroom comes last.
        if (sees("title_finished")) goBack();
        if (sees("title_quit")) press(kOk);
        if (sees(kClose) || (sees(kHome) && sees(kNext))) exitToPlayroom();
        if (sees(kNext)) finishChain();
        if (scene() == scene::kPlayroom) press(kHome);
        while (alert() != nullptr) answerAlert(2);
        expectNothingLeftAtHome();
    }
    // Shows that the child really got through some chains; otherwise the checks above could pass
    // without testing much.
    EXPECT_GT(ads_.interstitials.size(), 1U);
}

}  // namespace
}  // namespace kettle::test
