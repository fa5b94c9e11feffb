#include "world/garden/hose.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/display/display.h"
#include "engine/display/image.h"
#include "engine/physics/physics.h"
#include "frame/frame.h"
#include "world/images.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr Box kReach{10, 20, 280, 440};  // without its edges
constexpr Vec2 kNozzle{5, -2};
constexpr const char* kDropFile = "vgarden/drop_water.png";
constexpr Vec2 kDropSize{5, 8};
constexpr int kShowSprays = 7;
constexpr float kShowSpeed = 100;
constexpr int kDropsInBurst = 6;
constexpr Duration kDropInterval = 100ms;
constexpr Duration kFlight = 300ms;

}  // namespace

Hose::Hose(World& world, Params params)
    : Group(world.engine),
      world_(world),
      params_(std::move(params)),
      drops_(engine().display().stage().add<Group>()),
      dropPicture_(engine().display().textures().load(imagePath(kDropFile))),
      listener_(onTouch(*this, [this](const Touch& event) { return touch(event); })),
      effects_(world, *this, {Effect::hose_water}) {
    add<Image>({.file = imagePath("vgarden/gardentube.png"), .size = Vec2{33, 639}, .anchor = anchor::kTop});
}

void Hose::hide() {
    tween(*this, {.y = world_.frame.screen.BOTTOM + 100, .time = 300ms}).thenRemove().onCancel([this] {
        remove();
    });
}

bool Hose::touch(const Touch& touch) {
    if (touch.began()) {
        lastpos_ = touch.position;
        takeFocus();
        for (int i = 0; i < kShowSprays; ++i) turnon(kShowSpeed, std::nullopt);
    } else if (touch.over()) {
        cancelTimers();
    } else if (hasFocus()) {
        follow(touch.position);
    }
    return true;
}

void Hose::follow(Vec2 finger) {
    const Vec2 offset = finger - lastpos_;
    const Vec2 to = position() + offset;
    if (to.x <= kReach.xMin || to.x >= kReach.xMax || to.y <= kReach.yMin || to.y >= kReach.yMax) return;
    moveTo(to);
    lastpos_ = finger;
    turnon(std::max(std::abs(offset.x), std::abs(offset.y)), kDropsInBurst);
}

// The drops of a fast stroke vanish at once, those of a slow one linger.
void Hose::turnon(float speed, std::optional<int> count) {
    const Duration fade = kFlight / std::max(0.8F * speed, 1.0F);
    every(
        kDropInterval, [this, fade, left = count]() mutable { addDrop(fade, left && --*left == 0); }, count);
}

void Hose::addDrop(Duration fade, bool waters) {
    const Vec2 size{kDropSize.x * random().whole(7, 15) / 10, kDropSize.y * random().whole(7, 15) / 10};
    auto& drop = drops_->add<Image>({.file = imagePath(kDropFile), .size = size, .at = position() + kNozzle});
    if (waters) engine().physics().addBody(drop, {.isSensor = true, .groupIndex = -2});

    const Vec2 way{random().whole(-30, 30), -random().whole(1, 70)};
    drop.rotation = 2 * way.x;
    effects_.playSound(Effect::hose_water, SoundEffectsPlayer::kEndless);
    drop.tween(drop, {.x = way.x, .y = way.y, .time = kFlight, .delta = true});
    drop.tween(drop, {.scale = 0.1F, .alpha = 0, .time = fade, .delay = kFlight}).then([this, &drop] {
        drop.remove();
        if (drops_->numChildren() == 0) effects_.pauseSound();
    });
    if (params_.onWaterFlows) params_.onWaterFlows();
}

}  // namespace kettle
