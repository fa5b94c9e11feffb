/*
 * Builds a face from layered pictures and animates it through a few independent chains. blink
 * keeps renewing its own timer, while tilt alternates between turns and pauses. setExpression
 * chooses lids and mouth and restarts these chains; sendLook stops the head's motion and aims the
 * pupils at a point, and resetLook brings everything back. A touch on the nose makes the eyes
 * squint and is followed until the finger lifts or slides off.
 */
#include "world/head.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "engine/core/random.h"
#include "engine/display/image.h"
#include "world/images.h"

namespace kettle {
namespace {

constexpr float kScale = 0.5F;
constexpr std::array<Vec2, 2> kPupilRests{{{-35, -1}, {35, -1}}};

// The pupils reach their sideways limit of 4 at an offset of about 121.
constexpr float kLookFactor = 0.033F;
constexpr Vec2 kLookReach{4, 5};
constexpr float kSmallestGlance = 1.5F;  // a shorter way is not worth a tween
constexpr Vec2 kSquint{5, 4};
constexpr float kNoseMargin = 10;  // from each pupil
constexpr float kNoseHalfHeight = 60;

constexpr int kWidestTilt = 3;
// About 333 ms for a degree, so a turn of 3 degrees takes a second.
constexpr Duration kTiltTimePerDegree = 1ms / 0.003;
constexpr float kPuff = 0.02F;

}  // namespace

Head::Head(Engine& engine, Params params) : Group(engine), params_(std::move(params)) {
    // The value of the enum is itself the letter that the file names contain.
    const char sex = static_cast<char>(params_.sex);
    const auto part = [this](const std::string& name, Vec2 size, Vec2 at) {
        return &add<Image>({.file = imagePath("babies/" + name + ".png"), .size = size, .at = at});
    };
    const auto lids = [&](std::string_view name, Vec2 at) {
        return part(fmt::format("{}_{}", sex, name), {125, 40}, at);
    };

    part("head_background", {123, 75}, {-1, -2});
    // Added between the background and the head picture, so that the pupils lie behind the face.
    for (std::size_t i = 0; i < pupils_.size(); ++i) {
        const Vec2 rest = kPupilRests[i];
        pupils_[i] = {part(fmt::format("pupil{}", params_.pupils), {34, 34}, rest), rest, rest};
    }
    part(fmt::format("c{}{}_head", params_.head, sex), {229, 212}, {5, -35});
    // In the order of Lids, since showLids compares the index with the enum's value.
    eyelids_ = {lids("eyelashes", {-0.5F, -3}), lids("eyes_closed", {-0.5F, -2.5F}),
                lids("eyes_pouty", {-0.5F, -2.5F})};
    for (std::size_t i = 0; i < mouths_.size(); ++i) {
        mouths_[i] = part(fmt::format("mouth_{}", i + 1), {73, 100}, {0, 8});
        mouths_[i]->isVisible = i == 0;
    }

    showLids(Lids::Open);
    setScale(kScale);
    onTouch(*this, [this](const Touch& event) { return touch(event); });
}

Head::Face Head::faceOf(Expression expression) {
    switch (expression) {
        case Expression::Neutral: break;
        case Expression::Sad: return {Lids::Open, 2};
        case Expression::Pouty: return {Lids::Pouty, 3};
        case Expression::Happy: return {Lids::Open, 4};
        case Expression::Om: return {Lids::Closed, 5};
    }
    return {Lids::Open, 1};
}

Duration Head::randomTime(int low, int high) const {
    return 1ms * random().integer(low, high);
}

void Head::setExpression(Expression expression) {
    // expression_ is empty at first and after a look, so the next call passes even with the
    // expression that was shown before.
    if (std::exchange(expression_, expression) == expression) return;
    const Face face = faceOf(expression);

    resetLook();
    for (const Pupil& pupil : pupils_) pupil.image->moveTo(pupil.rest);
    // A blink still pending would replace closed or pouty lids.
    blinking_.cancel();
    if (face.lids == Lids::Open) {
        blink();
    } else {
        showLids(face.lids);
    }

    for (int number = 1; Node * mouth : mouths_) mouth->isVisible = number++ == face.mouth;

    pausing_.cancel();
    // Also cuts the way back that resetLook has just begun, so that its follow-up does not start a
    // second tilt.
    cancelTweens();
    if (expression == Expression::Pouty) {
        // Without a pause tilt returns at once, so a pouting head stays still when resetLook calls
        // it later.
        tiltPause_.reset();
        puff();
    } else {
        tiltPause_ = randomTime(2000, 3000);
        tilt();
    }
}

void Head::setDefaultPosition(Vec2 position) {
    defaultPosition_ = position;
    moveTo(position);
}

void Head::showLids(Lids lids) {
    for (int index = 0; Node * image : eyelids_) image->isVisible = index++ == static_cast<int>(lids);
}

void Head::blink() {
    // A draw up to 7 opens the lids for 80 to 2000 ms; a higher one shuts them for at most 150 ms.
    // The same state may come twice in a row.
    const bool open = random().integer(1, 10) <= 7;
    showLids(open ? Lids::Open : Lids::Closed);
    blinking_ = after(randomTime(80, open ? 2000 : 150), [this] { blink(); });
}

void Head::tilt() {
    if (!tiltPause_) return;
    if (random().integer(1, 10) > 6) {
        pausing_ = after(*tiltPause_, [this] { tilt(); });
        return;
    }
    const float target = random().whole(-kWidestTilt, kWidestTilt);
    // The time follows the distance, so wide and narrow turns have the same average speed.
    const Duration time = kTiltTimePerDegree * std::abs(rotation - target);
    motion_ = tween(*this, {.rotation = target, .time = time, .easing = easing::outInQuad});
    motion_.then([this] { tilt(); });
}

void Head::puff() {
    // Kept for the way back, so that the scale goes from 0.5 to 0.52 and returns to exactly 0.5.
    const float before = xScale;
    motion_ = tween(*this, {.scale = before + kPuff, .time = 300ms, .easing = easing::outExpo});
    motion_.then([this, before] {
        motion_ = tween(*this, {.scale = before, .time = 1200ms, .easing = easing::inCubic});
    });
}

void Head::sendLook(Vec2 offset) {
    cancelTweens();
    // Forgotten, so that setting the same expression after the look restarts its motion.
    expression_.reset();
    // An offset of 60 shifts the pupils by 1.98; one of 200 would give 6.6 and is held at 4.
    const Vec2 shift{std::clamp(offset.x * kLookFactor, -kLookReach.x, kLookReach.x),
                     std::clamp(offset.y * kLookFactor, -kLookReach.y, kLookReach.y)};
    for (Pupil& pupil : pupils_) {
        const Vec2 target = pupil.rest + shift;
        // Measured from the last aim, which a running glance may not have reached yet.
        const Vec2 way = target - pupil.lastView;
        if (!eyesFocused_ && std::max(std::abs(way.x), std::abs(way.y)) > kSmallestGlance) {
            glance(pupil, target);
        } else {
            // A tween that is still running would pull the pupil away from the finger.
            pupil.image->cancelTweens();
            pupil.image->moveTo(target);
            pupil.lastView = target;
        }
    }
    // The first look may glide; from now on the pupils follow directly, until resetLook.
    eyesFocused_ = true;
}

void Head::glance(Pupil& pupil, Vec2 target) {
    pupil.image->cancelTweens();
    tween(*pupil.image, {.x = target.x, .y = target.y, .time = 200ms, .easing = easing::inExpo});
    pupil.lastView = target;
}

Tween Head::resetLook(Callback arrived) {
    const Duration time = randomTime(100, 300);
    for (Pupil& pupil : pupils_) {
        pupil.image->cancelTweens();
        tween(*pupil.image, {.x = pupil.rest.x, .y = pupil.rest.y, .time = time});
        pupil.lastView = pupil.rest;
    }
    eyesFocused_ = noseFocused_ = false;

    motion_.cancel();
    motion_ = tween(
        *this,
        {.x = defaultPosition_.x, .y = defaultPosition_.y, .rotation = 0, .time = randomTime(200, 700)});
    return motion_.then([this, arrived = std::move(arrived)] {
        // Runs first because it may set an expression; the test below then finds that motion or
        // pause and starts no second tilt.
        if (arrived) arrived();
        // The way back may have cut a tilt short, and an unchanged expression does not start another.
        if (!motion_ && !pausing_) tilt();
    });
}

bool Head::touch(const Touch& touch) {
    if (touch.began()) {
        // A press anywhere on the head is reported, but the touch is claimed only on the nose.
        const bool nose = onNose(touch.position);
        if (nose) lookAtNose();
        if (params_.onPress) params_.onPress();
        return nose;
    }
    if (!noseFocused_) return false;
    if (touch.moved()) {
        // Once the finger slides off, the focus is gone until a new press: coming back does not
        // restore it, and lifting is not reported.
        noseFocused_ = onNose(touch.position);
        return noseFocused_;
    }
    noseFocused_ = false;
    if (params_.onNoseRelease) params_.onNoseRelease();
    return true;
}

bool Head::onNose(Vec2 point) const {
    const Node& left = *pupils_.front().image;
    const Node& right = *pupils_.back().image;
    // In the head's own units, and moving with the pupils: at rest x runs from -25 to 25 and y
    // from -61 to 59, in a full squint x from -20 to 20.
    const Box zone{left.x + kNoseMargin, left.y - kNoseHalfHeight, right.x - kNoseMargin,
                   left.y + kNoseHalfHeight};
    return zone.contains(contentToLocal(point));
}

void Head::lookAtNose() {
    if (std::exchange(noseFocused_, true)) return;
    eyesFocused_ = true;
    auto& [left, right] = pupils_;
    // The pupils move towards each other, from -35 to -30 and from 35 to 30, and both drop by 4.
    glance(left, left.rest + kSquint);
    glance(right, right.rest + Vec2{-kSquint.x, kSquint.y});
}

}  // namespace kettle
