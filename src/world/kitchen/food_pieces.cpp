/*
 * Fills a vessel with small physics bodies and later fades them out or lets them fall. The
 * constructor creates an image and a body for each piece, and the batch keeps handles to them. A
 * piece is heavily damped once it touches the vessel, and `setGravity` takes that damping off
 * again. The later operations go through `getPieces`, so images that have already gone are
 * skipped.
 */
#include "world/kitchen/food_pieces.h"

#include <array>

#include "engine/core/random.h"
#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "world/food.h"
#include "world/images.h"
#include "world/kitchen/parts.h"

namespace kettle {
namespace {

using Kind = FoodPieces::Kind;

constexpr int kSpiceGroup = -2;  // spices fall through each other
constexpr float kDampingInLiquid = 25;
constexpr float kGrainRadius = 0.45F;  // of its width
constexpr std::array<Vec2, kCases> kSpiceSizes{{{14, 9}, {5.6F, 6.4F}, {14, 7}, {14, 12}, {9, 14}, {14, 6}}};

struct Cut {
    std::string_view pictures;
    Vec2 size;
    float density = 1;
    int group = kVesselGroup;
};

Cut cutOf(Kind food, int case_) {
    switch (food) {
        case Kind::Vegetable: return {"soup/piece_vegetable", {14, 16}};
        case Kind::Fruit: return {"smoothie/piece_fruit", {14, 16}};
        case Kind::Flavour: return {"milk/particle", {7, 7}};
        case Kind::Spice:
            // Cases count from 1: case 2 takes the second size, 5.6 by 6.4. `at` throws for a case
            // outside the table.
            return {"soup/piece_spice", kSpiceSizes.at(static_cast<std::size_t>(case_ - 1)), 0.4F,
                    kSpiceGroup};
    }
    return {};
}

// Any body with another id counts as the vessel, so pieces are not slowed by touching each other,
// drops or gutters.
bool isPartOfVessel(const Body& body) {
    const std::string_view id = body.id();
    return id != body_id::kPiece && id != body_id::kDrop && id != body_id::kGutter;
}

FoodPieces::Piece dropPiece(const FoodPieces::Params& params) {
    Group& vessel = params.parent.group;
    Random& random = vessel.random();
    const Cut cut = cutOf(params.food, params.case_);
    // The factor lies between 0.2 and 0.7, so a 14 by 16 piece ends up between 2.8 by 3.2 and 9.8
    // by 11.2.
    const Vec2 size = cut.size * (random.whole(2, 7) / 10);
    const Vec2 scatter{random.whole(-5, 5), random.whole(-9, 9)};
    auto& image = vessel.add<Image>(
        {.file = imagePath(cut.pictures, params.case_), .size = size, .at = params.at + scatter});
    vessel.insert(image, params.parent.place);

    BodyParams matter{.density = cut.density,
                      .friction = 0,
                      .bounce = 0,
                      .groupIndex = cut.group,
                      .id = std::string(body_id::kPiece)};
    if (params.food == Kind::Flavour) {
        // The circle is slightly narrower than the picture: a grain 3.5 wide gets a radius of
        // 1.575. Gravity scales from 1.1 to 3 make the grains fall at different speeds.
        matter.shape = CircleShape{kGrainRadius * size.x};
        matter.gravityScale = 1 + random.whole(1, 20) / 10;
    }
    const Body body = vessel.engine().physics().addBody(image, matter);
    body.onCollision(image, [body](const Collision& collision) {
        if (collision.began() && isPartOfVessel(collision.other)) body.setLinearDamping(kDampingInLiquid);
    });
    return {image, body};
}

Tween fadeAway(Node& piece, Duration time) {
    return piece.tween(piece, {.alpha = 0, .time = time}).thenRemove();
}

}  // namespace

FoodPieces::FoodPieces(const Params& params) : case_(params.case_) {
    for (int i = 0; i < params.number; ++i) pieces_.push_back(dropPiece(params));
}

// With 15 pieces present the callback runs 15 times; with none left it does not run at all.
void FoodPieces::throwout(const Callback& callback, Duration time) const {
    for (const Piece& piece : getPieces()) {
        piece.body.remove();
        fadeAway(*piece.image, time).then(callback);
    }
}

void FoodPieces::dissolve(Duration time, float alpha) const {
    for (const Piece& piece : getPieces()) {
        piece.image->alpha = std::clamp(alpha, 0.0F, 1.0F);
        // An earlier fade would otherwise go on changing alpha alongside the new one.
        piece.image->cancelTweens();
        if (time <= 0ms) {
            piece.image.remove();
        } else {
            fadeAway(*piece.image, time);
        }
    }
}

void FoodPieces::setGravity(float scale) const {
    // The bounds are cut to whole numbers: 20 gives 18 to 22, and -20 gives the same range, with
    // the sign put back by `copysign`.
    const auto low = static_cast<int>(std::abs(scale) * 9 / 10);
    const auto high = static_cast<int>(std::abs(scale) * 11 / 10);
    for (const Piece& piece : getPieces()) {
        // A sleeping body is not simulated, and the damping would hold back the fall, so both are
        // undone before the new gravity is set.
        piece.body.setAwake(true);
        piece.body.setLinearDamping(0);
        piece.body.setGravityScale(std::copysign(piece.image->random().whole(low, high), scale));
    }
}

std::vector<FoodPieces::Piece> FoodPieces::getPieces() const {
    // Only the copy is filtered; `pieces_` keeps its empty handles.
    std::vector<Piece> present = pieces_;
    std::erase_if(present, [](const Piece& piece) { return !piece.image; });
    return present;
}

}  // namespace kettle
