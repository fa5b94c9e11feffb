/*
 * Carries a bottle through filling, capping, shaking and feeding, on top of the dragging that its
 * base class provides. Vertical moves reach it through onLifting(), which adds up the motion at
 * each change of direction; that sum fades the powder and brings in the milk. When the sum reaches
 * the required amount, dragging stops until the bottle is prepared for feeding. After that,
 * carrying it to the link point makes it tilt and drain.
 */
#include "world/kitchen/bottle.h"

#include <array>

#include "engine/core/random.h"
#include "engine/display/image.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "world/images.h"
#include "world/kitchen/parts.h"

namespace kettle {
namespace {

constexpr Vec2 kSize{60, 100};
constexpr Vec2 kTolerance{40, 20};
constexpr float kFullHeight = 170;  // the liquid is centred on the bottle's floor, so half of this shows
constexpr float kCapSeat = -64.5F;
constexpr float kCapDrop = 18;
constexpr float kGravityAtCap = 2;
constexpr Vec2 kAtMouth{110, 295};

// Parts of the shaking.
constexpr float kPowderGone = 0.6F;
constexpr float kWallsGone = 0.8F;
// The powder follows moves that are shorter than this.
constexpr float kGentleMove = 10;

// One move of the hop; the height is measured up from the ground, not from the previous leg.
struct Leg {
    float height;
    Duration time;
};
constexpr std::array<Leg, 6> kHop{
    {{100, 800ms}, {50, 200ms}, {100, 200ms}, {50, 200ms}, {100, 200ms}, {0, 800ms}}};

Image& addFill(Group& bottle, int case_, float height) {
    return addLiquid(bottle, {.fill = "milk/bottle_fill",
                              .case_ = case_,
                              .size = {kSize.x, height},
                              .at = {0, kSize.y / 2},
                              .mask = "bottle_mask",
                              .maskOffset = {0, -kSize.y / 2}});
}

// Powder slides along it without being slowed.
Body addChute(Group& bottle, Vec2 size, Vec2 at) {
    return addBarrier(bottle, size, at, {.friction = 10, .bounce = 0, .id = std::string(body_id::kGutter)});
}

}  // namespace

Bottle::Bottle(World& world, Params params)
    : Draggable(world, {params.link, kTolerance},
                {Effect::bottle_fill, Effect::bottle_close, Effect::bottle_shake, Effect::on_table,
                 Effect::baby_suck}),
      params_(std::move(params)),
      back_(addPicture(*this, "bottle_back", kSize)),
      water_(addFill(*this, kPlainFill, 4)),
      front_(addPicture(*this, "bottle_front", kSize)),
      walls_(
          engine().physics().addBody(back_, {.type = BodyType::Static,
                                             .shape = TracedOutline{imagePath("kitchen/bottle_body.png"), 3},
                                             .bounce = 0,
                                             .groupIndex = kVesselGroup})),
      capBar_(addBarrier(*this, {60.8F, 3}, {0, -42}, {.bounce = 0, .isSensor = true})),
      gutter_(addChute(*this, {63, 21.5F}, {52, -98})),
      backstop_(addChute(*this, {4, 80}, {-17, -81})) {
    gutter_.node()->rotation = -35;
    addShadow("bottle_shadow", {72, 19}, {10, 40});
}

void Bottle::fillWater(Duration time, Node& glass) {
    takeIn(*this, glass, water_.place());
    // The callback holds its own copy of the timer handle, as the local one is gone when the
    // filling ends.
    const Timer bubbles = every(60ms, [this] { addBubble(); });
    tween(water_, {.height = kFullHeight, .time = time, .easing = easing::outCubic}).then([this, bubbles] {
        bubbles.cancel();
        if (params_.onFilled) params_.onFilled();
    });
    effects_.playSound(Effect::bottle_fill, {.duration = 3000ms});
}

void Bottle::addBubble() {
    const float size = 7 * random().whole(3, 10) / 10;
    auto& bubble = add<Image>({.file = imagePath("milk/bubble_water.png"),
                               .size = Vec2{size, size},
                               .at = {water_.x, water_.y - water_.size.y / 2 - 7},
                               .alpha = 0.7F});
    tween(bubble, {.x = random().whole(-10, 10), .y = -random().whole(1, 20), .time = 200ms, .delta = true});
    tween(bubble, {.scale = 0.1F, .alpha = 0, .time = 200ms, .delay = 300ms}).thenRemove();
}

void Bottle::close(Node& cap) {
    // The chute is needed only while powder is poured, and the cap now takes its place at the
    // neck.
    removeBarrier(gutter_);
    removeBarrier(backstop_);
    // Once inserted, the cap is placed in the bottle's own coordinates: it starts at -64.5 - 18 =
    // -82.5 and drops to -64.5.
    insert(cap);
    cap.moveTo({0, kCapSeat - kCapDrop});
    tween(cap, {.y = kCapSeat, .time = 100ms, .easing = easing::inQuad}).then(params_.onClosed);

    // The bar was a sensor so that powder could pass. Now it is solid and closes the neck, and
    // whatever strikes it gets a gravity scale of 2.
    capBar_.setSensor(false);
    capBar_.onCollision(*this, [](const Collision& collision) {
        if (collision.began()) collision.other.setGravityScale(kGravityAtCap);
    });
    effects_.playSound(Effect::bottle_close);
}

void Bottle::shake(Duration delay) {
    // Recorded before the hop, because pickUp() fills an empty rest_ with the current position,
    // which could be in mid-air.
    if (!rest_) rest_ = position();
    showShadow(false);
    hop(0, y, delay);
}

void Bottle::hop(std::size_t leg, float ground, Duration delay) {
    if (leg == kHop.size()) return land();
    tween(*this, {.y = ground - kHop[leg].height,
                  .time = kHop[leg].time,
                  .delay = delay,
                  .easing = easing::inOutCubic})
        .then([this, leg, ground] {
            // Checked after every leg, since startDragging() does nothing while a touch listener
            // exists. A pick-up cancels the tweens and with them the remaining hops.
            if (!shaken()) startDragging();
            hop(leg + 1, ground, 0ms);
        });
}

void Bottle::onPickedUp() {
    Draggable::onPickedUp();
    effects_.stopSound(Effect::bottle_shake);
    soundPause_.cancel();
}

void Bottle::onLifting(float dy) {
    if (readyForFeeding_ || dy == 0) return;
    // A zero move has returned already, so lastDy_ keeps the last real direction across pauses.
    const float last = std::exchange(lastDy_, dy);
    // Opposite signs mark a turn, and only the moves on either side of it count: 6, 8, -4 adds 8 +
    // 4 = 12. The very first move also counts, as lastDy_ is 0 then.
    if (dy * last <= 0) countTurn(std::abs(dy) + std::abs(last));
    if (std::abs(dy) < kGentleMove) ingredient.setGravity(dy);

    if (shaken()) {
        // This drops the finger without sending the bottle back, so it stays where it is until
        // putInPlace() moves it.
        stopDragging();
        effects_.stopSound(Effect::bottle_shake);
        return;
    }
    effects_.playSound(Effect::bottle_shake, SoundEffectsPlayer::kEndless);
    // The timer is not extended by further moves. It pauses the sound after 200ms, and the next
    // move asks for it again.
    if (!soundPause_) soundPause_ = after(200ms, [this] { effects_.pauseSound(Effect::bottle_shake); });
}

void Bottle::countTurn(float motion) {
    counted_ += motion;
    if (params_.onShake) params_.onShake(motion);
    const float done = counted_ / params_.shakeMotion;
    // With shakeMotion 1000 and 300 counted, done is 0.3 and the second argument is 1 - 0.3 / 0.6
    // = 0.5. Past 0.6 it would be negative, and the time is 0ms.
    ingredient.dissolve(done > kPowderGone ? 0ms : kForever, 1 - done / kPowderGone);
    colour(done);
}

void Bottle::colour(float amount) {
    if (milk_ == nullptr) {
        milk_ = &addFill(*this, ingredient.getCase(), kFullHeight);
        insert(*milk_, water_.place() + 1);
    }
    // The last turn can carry the sum past the goal, hence the limit of 1.
    milk_->alpha = std::min(amount, 1.0F);
    if (amount >= kWallsGone) {
        removeBarrier(capBar_);
        walls_.remove();
    }
}

void Bottle::putInPlace(Vec2 at) {
    effects_.stopSound(Effect::bottle_shake);
    tween(*this, {.x = at.x, .y = at.y, .time = 300ms}).then([this] { showShadow(true); });
}

void Bottle::prepareForFeeding() {
    // From now on onLifting() returns at once, so carrying adds no shaking, and mayLink() allows
    // the link.
    readyForFeeding_ = true;
    // Clearing the sum makes shaken() false again for any positive shakeMotion, which lets
    // dragging start below.
    counted_ = 0;
    rest_ = position();
    if (!shaken()) startDragging();
}

void Bottle::onLink() {
    if (params_.onLinked) params_.onLinked();
    // Otherwise the water under the milk would show as the milk drains.
    water_.isVisible = false;
    effects_.playSound(Effect::baby_suck, SoundEffectsPlayer::kEndless);
    tween(*this, {.x = kAtMouth.x, .y = kAtMouth.y, .rotation = 100, .time = 200ms}).then([this] {
        drain();
    });
}

// The milk is turned so that its edge lies about level, and slides out from under a mask that stays put.
void Bottle::drain() {
    // Needs the milk that the first counted turn creates. The mask is turned by the opposite angle
    // to make up for this rotation.
    milk_->rotation = -20;
    milk_->size.x *= 1.5F;
    milk_->moveBy({30, -20});
    milk_->maskRotation = 20;
    milk_->maskX -= 18;
    milk_->maskY += 12;
    tween(*milk_, {.x = 50,
                   .y = -50,
                   .maskX = -65,
                   .maskY = 30,
                   .time = 6000ms,
                   .easing = easing::inQuart,
                   .delta = true})
        .then([this] {
            if (params_.onReleased) params_.onReleased();
            effects_.stopSound(Effect::baby_suck);
        });
}

void Bottle::hide() {
    // If the turn is cancelled, the bottle is removed at once, so it cannot be left standing.
    tween(*this, {.rotation = 0, .time = 150ms}).onCancel([this] { remove(); }).then([this] {
        slideAway(*this, 300ms, /*leftwards=*/true);
    });
}

}  // namespace kettle
