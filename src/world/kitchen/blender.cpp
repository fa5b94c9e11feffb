/*
 * Draws a blender as a stack of pictures with physics walls, fills it with milk and whirls pieces
 * into a smoothie. Pouring grows the milk's height, and a piece that meets the sensor bar at the
 * top makes a splash. Mixing turns that bar solid, keeps the pieces moving on every frame, and
 * counts ticks that fade the pieces out and the smoothie in. The last tick stops the motion and
 * the sound.
 */
#include "world/kitchen/blender.h"

#include "engine/core/random.h"
#include "engine/display/image.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "world/images.h"
#include "world/kitchen/parts.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr float kJarX = -15;
constexpr float kFloor = 20;
constexpr float kFullHeight = 215;  // the liquid is centred on the jar's floor, so half of this shows
constexpr float kWhippedHeight = kFullHeight + 25;
constexpr float kLidLift = 15;
constexpr Duration kTick = 100ms;

// The jar gives back more than it gets, which keeps the pieces whirling.
constexpr float kJarBounce = 5;
constexpr float kFirstKick = 0.1F;
// Applied after each piece, not after each round, so the strengths run 0.1, 0.3, 0.9 and then stay
// at 1.
constexpr float kKickGrowth = 3;
// Unbounded, kicks and bounces would drive the pieces through the glass.
constexpr float kStrongestKick = 1;
constexpr float kTopSpeed = 400;

// Parts of the mixing.
constexpr float kPiecesFade = 0.2F;
constexpr float kPiecesGone = 0.8F;
constexpr float kWallsGone = 0.9F;

struct Range {
    int low = 0;
    int high = 0;
};

Image& addFill(Group& blender, int case_, float x, float height, float alpha) {
    return addLiquid(blender, {.fill = "smoothie/blender_fill",
                               .case_ = case_,
                               .size = {100, height},
                               .at = {x, kFloor},
                               .mask = "blender_mask",
                               .maskOffset = {0, -65},
                               .alpha = alpha});
}

// The picture is hidden: it is there to give the static body its node and its traced outline.
Body addWalls(Group& blender) {
    Image& jar = addPicture(blender, "blender_body", {104, 136}, {kJarX, -45});
    jar.isVisible = false;
    return blender.engine().physics().addBody(jar, {.type = BodyType::Static,
                                                    .shape = TracedOutline{jar.file(), 2},
                                                    .bounce = kJarBounce,
                                                    .groupIndex = kVesselGroup});
}

}  // namespace

struct Blender::Stream {
    // Without a count the bubbles go on until the timer is cancelled.
    std::optional<int> count;
    Range spread;
    float offset;  // below the liquid's top
    Range drift;
    Range rise;
    Duration time;
    Range tenthsOfSize;
};

Blender::Blender(World& world, Params params)
    : Group(world.engine),
      params_(std::move(params)),
      effects_(world, *this, {Effect::blender_fill, Effect::blender_put, Effect::blender_mix}),
      back_(addPicture(*this, "blender_back", kSize)),
      milk_(addFill(*this, kPlainFill, kJarX - 0.5F, 4, 0.9F)),
      walls_(addWalls(*this)),
      lidBar_(addBarrier(*this, {112, 10}, {kJarX, kFloor - kFullHeight / 2},
                         {.bounce = kJarBounce, .isSensor = true})),
      front_(addPicture(*this, "blender_front", kSize)),
      kickStrength_(kFirstKick) {
    // While the bar is a sensor, pieces fall through it and set off a splash. Bubbles that are
    // still running suppress another, so pieces that land close together share one.
    lidBar_.onCollision(*this, [this](const Collision& collision) {
        if (collision.began() && lidBar_.isSensor() && !bubbles_) splash();
    });
}

void Blender::fillMilk(Duration time, Node& glass) {
    takeIn(*this, glass, milk_.place());
    startBubbles(
        {.offset = -7, .drift = {-20, 20}, .rise = {-10, 50}, .time = 200ms, .tenthsOfSize = {3, 8}});
    tween(milk_, {.height = kFullHeight, .time = time, .easing = easing::outCubic}).then([this] {
        bubbles_.cancel();
        if (params_.onFilled) params_.onFilled();
    });
    effects_.playSound(Effect::blender_fill, {.duration = time});
}

void Blender::splash() {
    startBubbles({.count = 20,
                  .spread = {-35, 35},
                  .offset = -15,
                  .drift = {-8, 8},
                  .rise = {-10, 30},
                  .time = 600ms,
                  .tenthsOfSize = {3, 10}});
    effects_.playSound(Effect::blender_put);
}

void Blender::startBubbles(const Stream& stream) {
    // The stream is captured by value, because callers pass a temporary that is gone before later
    // bubbles are blown.
    const auto blow = [this, stream] { addBubble(stream); };
    bubbles_ = every(30ms, blow, stream.count);
}

void Blender::addBubble(const Stream& stream) {
    const auto draw = [this](Range range) { return random().whole(range.low, range.high); };
    const float size = 15 * draw(stream.tenthsOfSize) / 10;
    const float top = milk_.y - milk_.size.y / 2;
    // In milk at least 50 high, bubbles start 20 lower. Full milk has its top at 20 - 107.5 =
    // -87.5, so a splash bubble starts at -87.5 - 15 + 20 = -82.5, just under the surface.
    const float depth = milk_.size.y >= 50 ? 20 : 0;
    auto& bubble = add<Image>({.file = imagePath("smoothie/bubble_milk.png"),
                               .size = Vec2{size, size},
                               .at = {milk_.x + draw(stream.spread), top + stream.offset + depth}});
    // Taking the front picture's place keeps the bubble behind the front glass.
    insert(bubble, front_.place());
    tween(bubble, {.x = draw(stream.drift), .y = -draw(stream.rise), .time = stream.time, .delta = true});
    tween(bubble, {.scale = 0.1F, .alpha = 0, .time = stream.time * 1.5, .delay = 300ms}).thenRemove();
}

void Blender::mix(const FoodPieces& pieces, Duration duration) {
    pieces_ = pieces;
    effects_.playSound(Effect::blender_mix, SoundEffectsPlayer::kEndless);
    // From here on the bar is solid and holds the pieces in. It also stops setting off splashes,
    // since the collision handler asks whether it is a sensor.
    lidBar_.setSensor(false);
    lidBar_.node()->y -= kLidLift;

    const auto kickAll = [this] { kick(); };
    every(200ms, kickAll, 2);
    onFrame([this] { keepWhirling(); });

    const auto ticks = static_cast<int>(std::lround(duration / kTick));
    const auto countTick = [this, ticks, count = 0]() mutable { tick(++count, ticks); };
    every(kTick, countTick, ticks);
}

void Blender::kick() {
    for (const auto& piece : pieces_.getPieces()) {
        // Only the sideways push grows with the strength. The strength is kept between calls, so
        // the second round starts where the first one ended.
        piece.body.applyLinearImpulse({random().fraction() * kickStrength_, random().whole(-1, 1)});
        kickStrength_ = std::min(kickStrength_ * kKickGrowth, kStrongestKick);
    }
    keepWhirling();
}

// Every step, since a piece that strikes the glass would settle again as it does in still milk.
void Blender::keepWhirling() const {
    for (const auto& piece : pieces_.getPieces()) {
        piece.body.setLinearDamping(0);
        const Vec2 velocity = piece.body.linearVelocity();
        // Scaling keeps the direction: a piece at speed 800 has its velocity multiplied by 400 /
        // 800 and leaves at 400.
        if (velocity.length() > kTopSpeed)
            piece.body.setLinearVelocity(velocity * (kTopSpeed / velocity.length()));
    }
}

void Blender::tick(int count, int ticks) {
    const float done = static_cast<float>(count) / static_cast<float>(ticks);
    // The second argument starts above 1, passes 1 at a fifth of the mixing and has come down to
    // 0.4 at four fifths. Beyond that the time becomes 0ms instead of kForever.
    pieces_.dissolve(done > kPiecesGone ? 0ms : kForever, 1 + kPiecesFade - done);

    // The first tick creates the smoothie directly over the milk and starts the wobble, which then
    // keeps itself going.
    if (smoothie_ == nullptr) {
        smoothie_ = &addFill(*this, pieces_.getCase(), kJarX, kFullHeight, done);
        insert(*smoothie_, milk_.place() + 1);
        wobble(1);
    }
    smoothie_->alpha = done;
    // This comes after kPiecesGone, so the walls hold until the pieces have been told to dissolve
    // without delay.
    if (done >= kWallsGone) {
        removeBarrier(lidBar_);
        walls_.remove();
    }

    // Turning off comes before the last report, so onMix still receives the time of the final tick
    // after onTurnOff.
    if (count == ticks) turnOff();
    if (params_.onMix) params_.onMix(kTick);
}

// Swings alternate around 240: a positive direction aims at 245 to 255, a negative one at 225 to
// 235. Both liquids get the same target, so their surfaces stay level.
void Blender::wobble(float direction) {
    const TweenParams heave{.height = kWhippedHeight + direction * random().whole(5, 15), .time = 100ms};
    tween(*smoothie_, heave);
    tween(milk_, heave).then([this, direction] { wobble(-direction); });
}

void Blender::turnOff() {
    // The next swing is started from the milk's tween, so cancelling that one ends the wobble. The
    // smoothie exists by now, as tick() creates it before it calls this.
    milk_.cancelTweens();
    milk_.isVisible = false;
    smoothie_->cancelTweens();
    tween(*smoothie_, {.height = kFullHeight, .time = 800ms});
    bubbles_.cancel();
    if (params_.onTurnOff) params_.onTurnOff();
    effects_.stopSound(Effect::blender_mix);
}

}  // namespace kettle
