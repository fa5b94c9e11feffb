/*
 * Builds the toys out of a shadow and a picture, and answers touches on them. Cubes and bounce
 * toys share dress() and the table of models, and move without physics bodies of their own. A ball
 * has a body above a static ground: kick() drives it down, the end of a contact calls rebound(),
 * which lets it go on or settles it, and updateShadow() follows its height frame by frame. The
 * body's gravity scale tells kick() whether a new touch may count.
 */
#include "world/toys.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "engine/display/image.h"
#include "engine/display/shapes.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "world/damped_bounce.h"
#include "world/images.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr float kGroundHeight = 5;
constexpr float kRestGap = 3;            // between a resting ball and its ground line
constexpr float kSmallBallReach = 1.3F;  // of its width: it is too small to hit exactly
constexpr float kGentleKick = 0.4F;      // for toys 1 and 2
constexpr float kLoudestRebound = 500;   // a faster one is the kick itself
// A ball's gravity scale is also its state.
constexpr float kResting = 1;
constexpr float kSettling = 1.1F;
constexpr float kBouncing = 4;

constexpr int kCubeStep = 7;
constexpr float kCubeRise = 2;

struct Model {
    int number;
    Vec2 size;
    std::optional<Effect> sound;
};

constexpr auto kModels = std::to_array<Model>({
    {3, {50, 63}, {}},
    {4, {65, 58}, Effect::toy_ringtower},
    {6, {47, 45}, Effect::toy_duck},
    {7, {30, 22}, Effect::toy_cube},
    {8, {38, 30}, Effect::toy_cube},
    {9, {44, 31}, Effect::toy_cube},
    {10, {40, 22}, Effect::toy_ring},
    {14, {52, 31}, Effect::toy_ring},
});

// A number that is not in the table throws while the toy is being built. Balls have a table of
// their own, in kindOf().
const Model& modelOf(int number) {
    const auto* found = std::ranges::find(kModels, number, &Model::number);
    if (found == kModels.end()) throw std::invalid_argument("there is no such toy");
    return *found;
}

Image& addShadow(Group& toy, int number, Vec2 size, Vec2 at = {}) {
    return toy.add<Image>({.file = imagePath("toys/toy", number, "_shadow.png"), .size = size, .at = at});
}

Image& addPicture(Group& toy, int number, Vec2 size, Vec2 at = {}) {
    return toy.add<Image>({.file = imagePath("toys/toy", number), .size = size, .at = at});
}

// Gives a toy its looks. It consumes every touch, and acts on the start of one.
void dress(Group& toy, const Model& model, Callback onPress) {
    // The shadow goes in first, so that the picture lies over it.
    addShadow(toy, model.number, model.size);
    toy.onTouch(addPicture(toy, model.number, model.size),
                [onPress = std::move(onPress)](const Touch& touch) {
                    if (touch.began()) onPress();
                    return true;
                });
}

Body addGround(Group& ball, float width) {
    // Transparent, as it is there for the physics alone. Bodies that share a negative group never
    // collide, so balls, all in -1, pass through one another; the ground's -2 differs, which lets
    // a ball land on it.
    auto& ground = ball.add<Rect>({.size = {width, kGroundHeight}, .alpha = 0});
    return ball.engine().physics().addBody(
        ground,
        {.type = BodyType::Static, .density = 0.3F, .friction = 10, .bounce = 0.2F, .groupIndex = -2});
}

}  // namespace

struct Ball::Kind {
    Vec2 size;
    float density;
    float bounce;
    float kick;
    float weakRebound;  // the speed up to which it settles
    std::optional<Effect> touchSound;
    std::optional<Effect> bounceSound;

    // The ground is centred on the group's origin. The big ball rests at y = -58 / 2 - 3 = -32, so
    // its lower edge is at -3, just above the ground's upper edge at -2.5.
    [[nodiscard]] Vec2 rest() const { return {0, -size.y / 2 - kRestGap}; }
};

const Ball::Kind& Ball::kindOf(Size size) {
    // In the order of Size, whose value is the index. The table is static, so the reference that a
    // ball keeps stays valid.
    static constexpr auto kKinds = std::to_array<Kind>({
        {{19, 20}, 4, 0.7F, 40, 30, Effect::toy_ball_small_touch, Effect::toy_ball_small_bounce},
        {{44, 44}, 0.35F, 0.55F, 40, 20, {}, {}},
        {{58, 58}, 0.3F, 0.5F, 45, 20, Effect::toy_ball_big_touch, Effect::toy_ball_big_bounce},
    });
    return kKinds.at(static_cast<std::size_t>(size));
}

// Members are set up in the order of their declaration, which puts the shadow under the picture. A
// big ball with number 1 gets a kick of 45 * 0.4 = 18. The small ball's target is a clear circle
// of radius 1.3 * 19 = 24.7, which stays at the resting place while the ball flies; the other
// sizes are touched on the picture itself.
Ball::Ball(World& world, Params params)
    : Group(world.engine),
      kind_(kindOf(params.size)),
      kick_(kind_.kick * (params.body <= 2 ? kGentleKick : 1)),
      effects_(world, *this,
               {Effect::toy_ball_big_touch, Effect::toy_ball_small_touch, Effect::toy_ball_big_bounce,
                Effect::toy_ball_small_bounce}),
      ground_(addGround(*this, kind_.size.x)),
      shadow_(addShadow(*this, params.body, kind_.size, params.shadow - Vec2{0, kind_.size.y / 2})),
      image_(addPicture(*this, params.body, kind_.size, kind_.rest())),
      target_(
          params.size == Size::Small
              ? add<Circle>({.radius = kSmallBallReach * kind_.size.x, .at = kind_.rest(), .fill = kClear})
              : image_) {}

void Ball::setActive(bool active) {
    // Whatever a ball has started, it has started since it was switched on.
    endTasks();
    // The old body goes before the picture is moved and given a new one. Switching on twice
    // therefore just puts the ball back to rest.
    body_.remove();
    ground_.setActive(active);
    if (!active) return;

    shadow_.setScale(1);
    shadow_.alpha = 1;
    image_.moveTo(kind_.rest());
    body_ = engine().physics().addBody(image_, {.density = kind_.density,
                                                .friction = 0.1F,
                                                .bounce = kind_.bounce,
                                                .groupIndex = -1,
                                                .isFixedRotation = true});
    // When a contact ends, the floor has already turned the ball round, so rebound() reads the
    // speed of the rise and not that of the fall.
    body_.onCollision(*this, [this](const Collision& collision) {
        if (!collision.began() && body_.isAwake()) rebound();
    });
    onTouch(target_, [this](const Touch& touch) {
        kick(touch);
        return true;
    });
    onFrame([this] { updateShadow(); });
}

void Ball::kick(const Touch& touch) {
    // A ball that fell asleep without a weak rebound still has its bouncing scale, and would
    // refuse every later touch if it were not put back to resting here.
    if (!body_.isAwake() && body_.gravityScale() == kBouncing) body_.setGravityScale(kResting);
    // Touches are turned down while the ball bounces or settles, so that kicks do not add up. The
    // test for equality works because the scale is set to nothing but the named constants, and a
    // new body's usual 1 is kResting.
    if (!touch.began() || body_.gravityScale() != kResting) return;
    body_.setGravityScale(kBouncing);
    body_.applyLinearImpulse({0, kick_});
    if (kind_.touchSound) effects_.playSound(*kind_.touchSound);
}

void Ball::rebound() {
    // Upwards is negative y, hence the sign. The big ball settles after a rebound at 20, sounds at
    // 200, and is silent at 500 or more.
    const float speed = -body_.linearVelocity().y;
    if (speed <= kind_.weakRebound) {
        // The settling scale differs from the other two, so that a touch during these 50 ms is
        // neither accepted nor taken for a ball that fell asleep while bouncing.
        body_.setGravityScale(kSettling);
        body_.setAwake(false);
        after(50ms, [this] {
            body_.setAwake(true);
            body_.setGravityScale(kResting);
        });
    } else if (speed < kLoudestRebound && kind_.bounceSound) {
        effects_.playSound(*kind_.bounceSound);
    }
}

void Ball::updateShadow() {
    const float half = kind_.size.y / 2;
    const float distance = std::abs(image_.y);
    // The big ball at rest gives 32 - 29 = 3 and stops here. Past this line the distance is above
    // zero, as the division needs.
    if (!body_.isAwake() || distance - half <= kRestGap) return;
    // At y = -58 the big ball gives 29 / 58 * 1.2 = 0.6, for size and opacity alike. Near the
    // floor, at y = -33, it gives about 1.05: the shadow grows a little, while its opacity stops
    // at 1.
    const float factor = half / distance * 1.2F;
    shadow_.setScale(factor);
    shadow_.alpha = std::min(factor, 1.0F);
}

// The limits are cut down to whole steps: 20 to the left becomes 2 steps, or 14 units.
Cube::Cube(World& world, Params params)
    : Group(world.engine),
      effects_(world, *this, {Effect::toy_cube}),
      leftmost_(-params.leftLimMove / kCubeStep),
      rightmost_(params.rightLimMove / kCubeStep) {
    dress(*this, modelOf(params.body), [this] { step(); });
}

void Cube::step() {
    // Without room for a step, the two tests below would still choose a direction and send the
    // cube past its limit.
    if (leftmost_ == rightmost_) return;
    // Turning comes before counting. With limits of -1 and 2 the places run 0, -1, 0, 1, 2, 1; a
    // cube that has no room on its left starts rightwards.
    if (position_ == leftmost_) direction_ = 1;
    if (position_ == rightmost_) direction_ = -1;
    position_ += direction_;

    const auto way = static_cast<float>(direction_);
    cancelTweens();
    tween(*this, {.x = way * kCubeStep,
                  .y = -way * kCubeRise,
                  .time = 600ms,
                  .easing = easing::outExpo,
                  .delta = true});
    effects_.playSound(Effect::toy_cube);
}

BounceToy::BounceToy(World& world, Params params)
    : Group(world.engine),
      effects_(world, *this, {Effect::toy_duck, Effect::toy_ring, Effect::toy_ringtower}) {
    const Model& model = modelOf(params.body);
    // The handler outlives this constructor, so it takes the bounce and the sound by copy. An
    // inactive toy still consumes its touches, and toy 3 bounces in silence.
    dress(*this, model, [this, amp = params.bounce, sound = model.sound] {
        if (!active_) return;
        dampedBounce(*this, {.amp = amp});
        if (sound) effects_.playSound(*sound);
    });
}

}  // namespace kettle
