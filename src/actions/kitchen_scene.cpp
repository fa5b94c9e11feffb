/*
 * Carries a kitchen from its first step to the verdict. The constructor sets up the card, the
 * room, the worktop and the controls; the subclass then adds its menu and objects, reports its
 * choice and progress, and calls `dishIsReady`. The first press of "next" runs the subclass's
 * `proceed`, which leads to the feeding and `giveVerdict`; the press after the verdict opens the
 * finish popup. The baby is borrowed from the world, and is handed back to the stage as the scene
 * begins to hide.
 */
#include "actions/kitchen_scene.h"

#include "engine/display/display.h"
#include "engine/display/image.h"
#include "frame/frame.h"
#include "world/baby.h"
#include "world/hint.h"
#include "world/kitchen/parts.h"
#include "world/recipe.h"
#include "world/sensor.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr float kBannerHeight = 57;
constexpr float kHalfMenuHeight = 40;
constexpr float kDropHeight = -297;

// The steps of the card that mean the same in every kitchen.
constexpr int kGatheringStep = 1;
constexpr int kCookingStep = 4;
constexpr int kFeedingStep = 5;

// Height kept free at the top for a banner: 57 when ads are on and banners are not disabled,
// otherwise 0.
float bannerRoom(const Settings& settings) {
    return settings.adsOn() && !settings.banners_disabled ? kBannerHeight : 0;
}

}  // namespace

KitchenScene::KitchenScene(World& world, Params params)
    : GameScene(world, Button::Id::Playroom),
      worktop_(add<Group>()),
      baby_(world.curr_baby),
      bannerRoom_(bannerRoom(world.frame.nilopa_settings)) {
    // The card comes before the room because the hint made in `addRoom` takes a reference to it.
    // `worktop_` was made before either, so it must be raised over the room's pictures; the
    // controls, added last, then lie over it.
    addCard();
    addRoom(params.hint);
    worktop_.toFront();
    addControls({.bar = ProgressBar::Params{.levels = params.barLevels,
                                            .onIncrease = [this] { hint().resetTimer(); }}});
}

// The order of adding is the order of depth: background, chair, baby, hint, table. The baby thus
// sits before the chair and behind the table.
void KitchenScene::addRoom(Vec2 hintOffset) {
    addPicture(*this, "bg_kitchen", {360, 704}, fromCentre({}));
    onTouch(addSensor(world_, *this), [this](const Touch& touch) { return look(touch); });
    chair_ = addPicture(*this, "chair", {296, 213}, fromCentre({40, 205}));
    chair_->anchor = anchor::kBottom;
    chair_->isVisible = false;
    bringBabyIn();
    hint_ = add<Hint>(world_, {.recipe = card(), .at = fromCentre(hintOffset)});
    addPicture(*this, "table", {360, 189}, fromCentre({0, 165})).anchor = anchor::kTop;
}

void KitchenScene::bringBabyIn() {
    baby().moveTo(fromCentre({40, 180}));
    baby().setScale(2 * baby().xScale);
    baby().hideDesire();
    baby().lookAtUser();
    baby().activateBreath();
    baby().setBehavior(Behavior::Normal);
    baby().isVisible = false;
    insert(baby());
}

void KitchenScene::addCard() {
    const Screen& screen = world_.frame.screen;
    // The card is a child of the stage, not of this view, so it does not go with the scene and
    // `hide` has to remove it.
    card_ = engine().display().stage().add<Recipe>(world_, baby().getDesire());
    card().tickItem(kGatheringStep);
    const auto close = [this] {
        card().hide();
        baby().lookAtUser();
    };
    card().add<Button>(
        world_,
        {.id = Button::Id::Close, .listener = close, .at = {screen.RIGHT - Button::kInset, screen.mY - 170}});
}

void KitchenScene::show(Phase phase) {
    // Needs a menu, so a kitchen must have called `addMenu` by the time it is shown.
    if (phase == Phase::Did) menu().show(Side::Right);
    GameScene::show(phase);
}

void KitchenScene::hide(Phase phase) {
    GameScene::hide(phase);
    if (phase != Phase::Will) return;
    // The baby belongs to the playroom, and must not go with this view.
    engine().display().stage().insert(baby());
    baby().isVisible = false;
    worktop_.clear();
    hint_.remove();
    card_.remove();
}

bool KitchenScene::look(const Touch& touch) const {
    const Behavior behavior = baby().getBehavior();
    // While the baby drinks, eats or spits, its gaze is left alone and the touch is reported as
    // not handled.
    if (behavior == Behavior::Drink || behavior == Behavior::Eat || behavior == Behavior::Spit) return false;
    baby().follow(touch);
    return true;
}

Vec2 KitchenScene::fromCentre(Vec2 offset) const {
    return world_.frame.screen.centre() + offset;
}

IngredientsMenu& KitchenScene::addMenu(IngredientsMenu::Params params) {
    const Screen& screen = world_.frame.screen;
    const float safeOffset = world_.frame.utils.get_safe_offset(Orientation::Portrait);
    menu_.remove();
    menu_ = worktop_.add<IngredientsMenu>(world_, std::move(params));
    // On a screen 360 wide with its middle at 180, a menu 300 wide gets x = 180 + 330 = 510, which
    // puts its left edge at 360, just outside.
    menu().moveTo({screen.mX + (menu().width() + screen.Xa) / 2,
                   screen.minY + kHalfMenuHeight + bannerRoom_ + safeOffset});
    return menu();
}

float KitchenScene::dropHeight() const {
    // The menu sits lower by the banner's room, and so does the drop: -297 without a banner, -297
    // + 57 = -240 with one.
    return kDropHeight + bannerRoom_;
}

void KitchenScene::choose(int case_, int step) {
    // A later choice overwrites an earlier one. A wrong choice is only marked on the card; it
    // takes effect in `giveVerdict`.
    chosen_ = case_;
    if (case_ == card().getFoodCase()) {
        card().tickItem(step);
    } else {
        card().crossItem(step);
    }
}

void KitchenScene::showProgress(int level) {
    // The bar takes steps, not levels: from 3, level 5 adds 2, and a level of 4 after that changes
    // nothing.
    if (level <= progress_) return;
    bar().increase(level - progress_);
    progress_ = level;
}

void KitchenScene::dishIsReady() {
    stars().start();
    nextButton().isVisible = true;
    card().tickItem(kCookingStep);
}

void KitchenScene::onNext() {
    nextButton().isVisible = false;
    if (judged_) {
        finish();
    } else {
        proceed();
    }
}

void KitchenScene::seatBaby() {
    // The bar's handle is empty from here on, so `showProgress` must not be given a higher level
    // afterwards.
    bar().remove();
    chair_->isVisible = true;
    baby().isVisible = true;
    baby().lookAtUser();
}

void KitchenScene::giveVerdict(std::optional<Duration> joyDelay) {
    const Dish wish = baby().getDesire();
    if (chosen_ == wish.case_) {
        card().tickItem(kFeedingStep);
        if (joyDelay) {
            after(*joyDelay, [this] { rejoice(); });
        } else {
            rejoice();
        }
    } else {
        baby().setBehavior(Behavior::Spit);
        baby().spit({wish.food, chosen_}, *this);
        card().crossItem(kFeedingStep);
        baby().isFedCorrect(false);
    }
    // Set at once, even when the joy is still waiting for its delay: the next press of "next"
    // finishes the game.
    judged_ = true;
    nextButton().isVisible = true;
    exitButton().isVisible = false;
    hint().resetTimer(/*stop=*/true);
}

void KitchenScene::rejoice() {
    baby().setBehavior(Behavior::Happy);
    stars().start();
    baby().isFedCorrect(true);
}

}  // namespace kettle
