/*
 * Throws volleys of star pictures, each star with its own physics body, and plays the fireworks
 * sound once per start(). The first volley goes off at once and a timer brings the others. A star
 * fades and then removes itself, so no list of them is kept here.
 */
#include "world/star_particles.h"

#include "engine/core/random.h"
#include "engine/display/image.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "world/images.h"
#include "world/world.h"

namespace kettle {

StarParticles::StarParticles(World& world, Params params)
    : Group(world.engine), params_(params), effects_(world, *this, {Effect::fireworks}) {}

void StarParticles::start() {
    if (!alive()) return;
    // Absent means without end, 1 means one volley and no timer, and 3 means one now and 2 by the
    // timer. With 0 no star flies, but the sound still plays.
    const std::optional<int> frequency = params_.frequency;
    if (!frequency || *frequency >= 1) performVolley();
    if (!frequency || *frequency > 1) {
        // A second start() must not leave the earlier timer running beside the new one.
        volleys_.cancel();
        volleys_ = every(
            params_.delay, [this] { performVolley(); },
            frequency ? std::optional(*frequency - 1) : std::nullopt);
    }
    effects_.playSound(Effect::fireworks);
}

void StarParticles::performVolley() {
    for (int i = 0; i < params_.power; ++i) createParticle();
}

void StarParticles::createParticle() {
    // Whole numbers over ten give a scale of 0.5 to 2, and a push of 0.3 to 1 sideways and 3 to 5
    // upwards, where y is negative.
    const float scale = random().whole(5, 20) / 10;
    const int look = random().integer(1, 2);
    const Vec2 push{random().whole(3, 10) / 10, random().whole(-50, -30) / 10};
    const float side = random().coin() ? 1 : -1;

    auto& star = add<Image>({.file = imagePath("star_particle", look), .size = Vec2{19, 19}});
    star.setScale(scale);
    // A star is gone 2.2 s after its launch, so with volleys 1 s apart up to three of them are in
    // the air.
    tween(star, {.alpha = 0, .time = 2000ms, .delay = 200ms}).thenRemove();
    // A push beside the centre sets it spinning.
    const Body body = engine().physics().addBody(star, {.isSensor = true, .groupIndex = -1});
    body.applyLinearImpulse({push.x * side, push.y}, Vec2{star.x - side, star.y});
}

}  // namespace kettle
