/*
 * Builds a pot from static walls, a two-part water surface and reusable drops, and runs its
 * effects. A piece that crosses the sensor near the surface while `empty_` is set causes a splash;
 * that clears the flag, so later pieces fall in quietly until it is set again. `changeWaterColor`
 * either fades the present surface or replaces it with soup. The walls and shelves hold the pieces
 * until `removeBody` takes them away.
 */
#include "world/kitchen/pot.h"

#include "engine/core/random.h"
#include "engine/display/image.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "world/images.h"
#include "world/kitchen/parts.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr Vec2 kSize{155, 78};
constexpr Vec2 kWall{3, 40};
constexpr Vec2 kShelf{124, 3};
constexpr Vec2 kWaterCentre{0, -20};
constexpr Vec2 kSteamSource{0, -18};
constexpr int kRippleLimit = 10;
constexpr int kDrops = 10;
constexpr int kDropGroup = -1;
constexpr Duration kColourFade = 600ms;

Image& addWater(Group& pot, float y, Vec2 maskOffset) {
    return addLiquid(pot, {.fill = "kitchen/pot_fill",
                           .size = {120, 10},
                           .at = {0, y},
                           .mask = "pot_mask",
                           .maskOffset = maskOffset,
                           .alpha = 0.9F});
}

Image& addSoup(Group& pot, int case_, float height, float y, Vec2 anchor, float maskY) {
    return addLiquid(pot, {.fill = "soup/dish_fill",
                           .case_ = case_,
                           .size = {130, height},
                           .at = {-0.5F, y},
                           .anchor = anchor,
                           .mask = "pot_mask",
                           .maskOffset = {0, maskY},
                           .alpha = 0});
}

// Also returns the drop to the water's centre, ready for the next splash. Its node must still
// exist.
void putAtRest(const Body& drop) {
    drop.setGravityScale(0);
    drop.setLinearVelocity({});
    drop.setAngularVelocity(0);
    drop.node()->moveTo(kWaterCentre);
    drop.node()->rotation = 0;
}

}  // namespace

Pot::Pot(World& world)
    : Group(world.engine),
      effects_(world, *this, {Effect::pot_drops, Effect::pot_boil}),
      ripples_(kRippleLimit),
      steam_(*this, kSteamSource) {
    addPicture(*this, "pot_back", kSize);
    const auto addWall = [this](Vec2 size, Vec2 at) {
        // Every wall is recorded in `walls_`, the middle shelf included, so `removeBody` takes
        // that away too.
        return walls_.emplace_back(addBarrier(*this, size, at, {.bounce = 0}));
    };
    addWall(kWall, {-59.5F, 0});
    addWall(kWall, {59.5F, 0});
    // Pieces rest on this shelf at y 10 until `lowerBottom` turns it into a sensor; then they drop
    // to the one at y 20.
    middleShelf_ = addWall(kShelf, {0, 10});
    addWall(kShelf, {0, 20});

    // Barriers take up drawing places as well as pictures do, so adding or moving anything before
    // this line would shift the halves away from `kInWater`.
    surfaces_ = {&addWater(*this, -24, {0, 5}), &addWater(*this, -14, {-1, -4})};
    // As a sensor it reports pieces without stopping them. The id check keeps the pot's own drops
    // from setting off a splash.
    addBarrier(*this, kShelf, {0, -25}, {.isSensor = true})
        .onCollision(*this, [this](const Collision& collision) {
            if (collision.began() && collision.other.id() == body_id::kPiece && empty_) splash();
        });
    for (int i = 0; i < kDrops; ++i) addDrop();
    addPicture(*this, "pot_front", kSize);
}

void Pot::addDrop() {
    auto& drop = add<Image>({.file = imagePath("vgarden/drop_water.png"),
                             .size = Vec2{20, 32},
                             .at = kWaterCentre,
                             .isVisible = false});
    drop.setScale(random().whole(1, 3) / 10);
    // Without gravity the hidden drop waits where it is, and as a sensor it flies through walls
    // and pieces without pushing them.
    drops_.push_back(engine().physics().addBody(drop, {.density = 3,
                                                       .isSensor = true,
                                                       .groupIndex = kDropGroup,
                                                       .gravityScale = 0,
                                                       .id = std::string(body_id::kDrop)}));
}

void Pot::splash() {
    empty_ = false;
    makeWaterCircles();
    for (const Body& drop : drops_) spray(drop);
    effects_.repeatSound(Effect::pot_drops);
}

void Pot::spray(const Body& drop) {
    // It may still be in the air from the last splash.
    Node& image = *drop.node();
    // Left running, the earlier fade would put the drop back at rest in the middle of its new
    // flight.
    image.cancelTweens();
    putAtRest(drop);

    image.toFront();
    image.isVisible = true;
    image.alpha = 1;
    const float sideways = random().whole(1, 3);
    // Negative y is upwards: the drop is thrown up with 8 to 12 and to either side with 1 to 3.
    drop.applyLinearImpulse({random().coin() ? sideways : -sideways, random().whole(-12, -8)},
                            image.position() - Vec2{0, 8});
    drop.setGravityScale(1);
    // The drop is gone from sight after 400 + 600 ms, and only then is it moved back.
    tween(image, {.alpha = 0, .time = 600ms, .delay = 400ms}).then([drop] { putAtRest(drop); });
}

void Pot::letOffSteam(float intensity) {
    steam_.start(intensity);
    effects_.playSound(Effect::pot_boil, SoundEffectsPlayer::kEndless);
}

void Pot::makeWaterCircles() {
    ripples_.start({.parent = *this, .at = kWaterCentre});
}

void Pot::changeWaterColor(std::optional<int> case_, float toAlpha) {
    if (case_) {
        // The old halves fade out over the same 600 ms in which the new ones, created with alpha
        // 0, fade in.
        for (Node* old : surfaces_) tween(*old, {.alpha = 0, .time = kColourFade}).thenRemove();
        surfaces_ = {&addSoup(*this, *case_, 64, -19, anchor::kBottom, 33),
                     &addSoup(*this, *case_, -64, 45, anchor::kTop, -31)};
        // The far half must lie behind whatever is in the water; the near half stays in front,
        // where it was added.
        insert(*surfaces_.front(), kInWater - 1);
    }
    // With a case these are the new halves, otherwise the present ones.
    for (Node* surface : surfaces_) tween(*surface, {.alpha = toAlpha, .time = kColourFade});
}

void Pot::removeBody() {
    for (const Body& wall : walls_) removeBarrier(wall);
    effects_.stopSound(Effect::pot_boil);
}

}  // namespace kettle
