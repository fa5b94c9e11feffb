/*
 * Lays out the treetop pictures in four groups, one behind the other, from a table of places
 * relative to the screen. Shaking swings each picture by itself, while falling things are slipped
 * in between the groups as their siblings, so a shake does not move them.
 */
#include "world/garden/fruit_tree.h"

#include "engine/core/random.h"
#include "engine/display/image.h"
#include "frame/screen.h"
#include "world/images.h"

namespace kettle {
namespace {

// `bough` counts from 0 at the back and `picture` from 1. x is measured from the screen member
// that `xFrom` points to, its middle unless a row says otherwise.
struct Crown {
    std::size_t bough;
    int picture;
    Vec2 offset;  // y from the screen's top
    float Screen::*xFrom = &Screen::mX;
};

constexpr auto kPictureSizes = std::to_array<Vec2>({{318, 195}, {348, 211}, {249, 130}, {296, 195}});
// Within a bough, later rows are drawn over earlier ones.
constexpr auto kCrowns = std::to_array<Crown>({
    {0, 3, {-10, 142.5F}},
    {0, 1, {75, 157.5F}, &Screen::LEFT},
    {0, 1, {60, 87.5F}},
    {0, 4, {110, 62.5F}},
    {1, 2, {530, 82.5F}},
    {2, 3, {-500, 152.5F}},
    {3, 4, {-65, 62.5F}},
});

// A wide screen is a low one, on which the crowns make room for the fall.
constexpr float kWideAspect = 0.7F;
// For example, 480 by 640 is 0.75 and lifts the boughs; 320 by 480 is 0.67 and does not.
constexpr float kWideLift = 25;

// A quick swing to one side of the rest position.
TweenParams swing(Random& random, float rest, float side) {
    // 6 to 8 units off, reached in 25 to 40 ms, so the crowns do not move in step.
    return {.x = rest + side * (6 + 2 * random.fraction()),
            .time = 25ms + Duration(15ms) * random.fraction(),
            .easing = easing::outInQuad};
}

void shakeCrown(Node& crown) {
    // Read before the first swing: both swings are measured from it, and the last tween returns to
    // it.
    const float rest = crown.x;
    crown.tween(crown, swing(crown.random(), rest, -1)).then([&crown, rest] {
        crown.tween(crown, swing(crown.random(), rest, 1)).then([&crown, rest] {
            crown.tween(crown, {.x = rest, .time = 100ms, .easing = easing::outInQuad});
        });
    });
}

}  // namespace

FruitTree::FruitTree(Engine& engine, const Screen& screen) : Group(engine), screen_(screen) {
    for (Group*& bough : boughs_) {
        bough = &add<Group>();
        if (screen.Xa / screen.Ya > kWideAspect) bough->y = -kWideLift;
    }
    for (const Crown& crown : kCrowns) {
        boughs_.at(crown.bough)
            ->add<Image>({.file = imagePath("fgarden/treetop", crown.picture),
                          .size = kPictureSizes.at(static_cast<std::size_t>(crown.picture - 1)),
                          .at = Vec2{screen.*crown.xFrom, screen.TOP} + crown.offset});
    }
}

void FruitTree::shake() {
    for (const Group* bough : boughs_) {
        for (Node* crown : bough->children()) shakeCrown(*crown);
    }
}

void FruitTree::hideInLeaves(Node& item) {
    // Only the hindmost bough reaches over to the right.
    const bool farRight = item.x > screen_.Xa - screen_.Xa / 3.5F;
    // With `Xa` at 350, what is beyond x 250 goes behind bough 0, and the rest behind any of the
    // four.
    const Group* bough = boughs_.at(farRight ? 0 : random().index(boughs_.size()));
    // The place is asked for each time, since things inserted earlier can shift it.
    insert(item, bough->place() - 1);
}

}  // namespace kettle
