/*
 * Builds a baby from a body, a head and a wish bubble, and runs its mood as a small state machine.
 * setBehavior stores a behaviour, stops the old one and enters the new one, which sets the face
 * and may keep timer_ busy with later changes. Looking somewhere takes over that same timer, and
 * the behaviour starts again once the head is back at rest. Touches on body, head and bubble all
 * end in press(), which touchable_ guards.
 */
#include "world/baby.h"

#include <cmath>

#include <fmt/core.h>

#include "engine/core/random.h"
#include "engine/display/image.h"
#include "frame/frame.h"
#include "world/desire.h"
#include "world/head.h"
#include "world/images.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr int kSmiles = 12;
constexpr float kEyeLevel = 0.4F;  // of its height, above its origin
constexpr float kDeadZone = 5;     // around the eyes
constexpr int kObjectsBeforeSpit = 4;

Effect smileNumber(int number) {
    // Number 1 is baby_smile_01 itself and number 3 lies two after it, so the smiles must stay
    // consecutive in the enum.
    return static_cast<Effect>(static_cast<int>(Effect::baby_smile_01) + number - 1);
}

std::vector<Effect> voice() {
    std::vector effects{Effect::baby_touch, Effect::baby_spit, Effect::baby_eat, Effect::baby_drink,
                        Effect::baby_sad};
    for (int number = 1; number <= kSmiles; ++number) effects.push_back(smileNumber(number));
    return effects;
}

std::string bodyFile(const BabyProps& props) {
    // The sex is written as its letter: body 2 of a girl is babies/c2g_body.png.
    return imagePath(fmt::format("babies/c{}{}_body.png", props.body, static_cast<char>(props.sex)));
}

}  // namespace

Baby::Baby(World& world, Params params)
    : Group(world.engine),
      world_(world),
      effects_(world, *this, voice()),
      body_(add<Image>({.file = bodyFile(params.props), .size = Vec2{125, 100.5F}})),
      head_(add<Head>({.sex = params.props.sex,
                       .head = params.props.head,
                       .pupils = params.props.pupils,
                       .onPress = [this] { press(); },
                       .onNoseRelease = [this] { lookAtUser(400ms); }})),
      desire_(add<Desire>(
          {.food = params.props.desiredFood, .touch = [this](const Touch& event) { return touch(event); }})),
      behavior_(params.props.behavior),
      onPress_(std::move(params.onPress)) {
    onTouch(body_, [this](const Touch& event) { return touch(event); });
    head_.setDefaultPosition({0, -75});
    hideDesire();
    // Called without an argument on purpose: passing the behaviour just stored would count as no
    // change, and neither face nor timer would start.
    setBehavior();
}

void Baby::setBehavior(std::optional<Behavior> behavior) {
    // An empty optional never equals a value, so a call without a behaviour gets past this line
    // and restarts the current one.
    if (behavior == behavior_) return;
    behavior_ = behavior.value_or(behavior_);
    // Must come before entering, or the old timer would go on changing the new face.
    cancel_sound();
    enterBehavior();
}

void Baby::enterBehavior() {
    switch (behavior_) {
        // Needs no timer, since the face stays as it is.
        case Behavior::Normal: head_.setExpression(Expression::Neutral); break;
        case Behavior::Happy:
            smile();
            timer_ = every(1000ms, [this] {
                // Each second there is a 30 percent chance of a new smile; otherwise the face goes
                // neutral and the sound pauses.
                if (chance(30)) return smile();
                head_.setExpression(Expression::Neutral);
                effects_.pauseSound();
            });
            break;
        case Behavior::Sad:
            head_.setExpression(Expression::Sad);
            timer_ = every(1000ms, [this] {
                // The sad face and its sound go together, so the neutral turn has to pause the
                // sound too.
                if (chance(80)) {
                    head_.setExpression(Expression::Sad);
                    effects_.playSound(Effect::baby_sad);
                } else {
                    head_.setExpression(Expression::Neutral);
                    effects_.pauseSound(Effect::baby_sad);
                }
            });
            break;
        case Behavior::LittleSad:
            head_.setExpression(Expression::Sad);
            // Starts sad, but from the first tick on the face is sad in only about one of twenty.
            timer_ = every(
                600ms, [this] { head_.setExpression(chance(5) ? Expression::Sad : Expression::Neutral); });
            break;
        case Behavior::Eat:
            effects_.playSound(Effect::baby_eat);
            head_.setExpression(Expression::Om);
            break;
        case Behavior::Drink:
            head_.setExpression(Expression::Happy);
            // Starts as true to match the happy face set above, so the first tick already changes
            // it.
            timer_ = every(300ms, [this, happy = true]() mutable {
                happy = !happy;
                head_.setExpression(happy ? Expression::Happy : Expression::Neutral);
            });
            break;
        case Behavior::Spit:
            head_.setExpression(Expression::Pouty);
            // Spitting ends by itself: after a second the baby turns sad, which begins a timer of
            // its own.
            timer_ = after(1000ms, [this] { setBehavior(Behavior::Sad); });
            break;
    }
}

void Baby::smile() {
    effects_.playSound(smileNumber(random().integer(1, kSmiles)));
    head_.setExpression(Expression::Happy);
}

bool Baby::chance(int percent) const {
    return random().integer(1, 100) <= percent;
}

void Baby::cancel_sound() {
    timer_.cancel();
    effects_.pauseSound();
}

void Baby::sleep(bool asleep) {
    if (!asleep) return lookAtUser(100ms);
    removeTouch();
    timer_.cancel();
    // The end of the head's way back would restart the behaviour, and with it the sound, in a
    // sleeping baby.
    returning_.cancel();
    effects_.stopSound();
}

void Baby::lookat(Vec2 point) {
    if (!alive()) return;
    // y grows downwards, so the eyes lie at a smaller y than the origin: for a baby 100 high at y
    // 300, at 260.
    const Vec2 offset = point - Vec2{x, y - kEyeLevel * height()};
    // Both distances must be small: an offset of (5, -5) is ignored, while (6, 0) turns the head.
    if (std::abs(offset.x) <= kDeadZone && std::abs(offset.y) <= kDeadZone) return;
    timer_.cancel();
    head_.sendLook(offset);
}

void Baby::lookAtUser(Duration delay) {
    if (behavior_ == Behavior::Drink) return;
    timer_.cancel();
    // Works in two steps, each with its own handle: timer_ holds the wait, then returning_ holds
    // the head's movement. Stopping a return for good means cancelling both, as sleep() does.
    timer_ = after(delay, [this] { returning_ = head_.resetLook([this] { setBehavior(); }); });
}

void Baby::follow(const Touch& touch) {
    if (touch.over()) {
        lookAtUser(800ms);
    } else {
        lookat(touch.position);
    }
}

void Baby::spit(Dish given, Group& view) {
    const Screen& screen = world_.frame.screen;
    // The pictures of a bottle go by the name of milk, for the folder and for the file alike.
    const std::string_view name = given.food == Food::Bottle ? "milk" : nameOf(given.food);
    auto& food = view.add<Image>({.file = imagePath(fmt::format("{0}/spit_{0}{1}.png", name, given.case_)),
                                  .size = Vec2{273, 309},
                                  .at = {screen.mX + 40, screen.mY + 70}});
    food.setScale(0.1F);
    view.insert(food, view.numChildren() - kObjectsBeforeSpit);

    // The food jumps 40 to the left and 20 up in 100 ms while it grows, then hangs for half a
    // second and takes 3 seconds to fall below the screen, 3.6 seconds in all.
    food.tween(food,
               {.x = screen.mX, .y = screen.mY + 50, .scale = 0.9F, .time = 100ms, .easing = easing::inExpo})
        .then([&food, below = screen.BOTTOM + food.height()] {
            food.tween(food, {.scale = 1.1F, .time = 2000ms, .easing = easing::outBack});
            food.tween(food, {.y = below, .time = 3000ms, .delay = 500ms, .easing = easing::inExpo});
            food.tween(food, {.scale = 0.9F, .time = 3000ms, .delay = 500ms});
        });
    effects_.playSound(Effect::baby_spit);
}

void Baby::showDesire(std::optional<Side> side) {
    desire_.isVisible = true;
    if (!side) return;
    // The bubble stands 50 to the chosen side, at a slightly random height above the baby's
    // origin.
    desire_.moveTo({side == Side::Left ? -50.0F : 50.0F, random().whole(-130, -120)});
    desire_.setBubbleSpeech(*side);
}

void Baby::hideDesire() {
    desire_.isVisible = false;
}

Dish Baby::getDesire() const {
    return desire_.getDesireCase();
}

Node& Baby::getDesireImg() const {
    return desire_;
}

void Baby::activateBreath() {
    // Clears a breath in progress, so that a second call does not run two loops on one body.
    body_.cancelTweens();
    breathe(0ms);
}

void Baby::breathe(Duration pause) {
    // One breath is 1200 ms out and 1200 ms in, then begins the next after a second's pause, 3400
    // ms a round. The chain goes on until the body's tweens are cancelled.
    tween(body_, {.scale = 1.01F, .time = 1200ms, .delay = pause}).then([this] {
        tween(body_, {.scale = 1, .time = 1200ms}).then([this] { breathe(1000ms); });
    });
}

void Baby::stopBreath() {
    body_.cancelTweens();
    setScale(1);
}

void Baby::removeTouch() {
    touchable_ = false;
    // Drops the listener as well, so touch comes back only with a new one through addTouch.
    onPress_ = nullptr;
}

void Baby::addTouch(PressListener listener) {
    touchable_ = true;
    onPress_ = std::move(listener);
}

bool Baby::touch(const Touch& touch) {
    if (touch.began()) press();
    // Read after the press, so a listener that takes the touch away also changes this answer.
    return touchable_;
}

void Baby::press() {
    if (!touchable_) return;
    // The sound answers the finger even when no listener is set.
    effects_.playSound(Effect::baby_touch);
    // A copy, since the listener may take the touch away.
    if (const PressListener listener = onPress_) listener(*this);
}

}  // namespace kettle
