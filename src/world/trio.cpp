/*
 * Fills the empty places of the playroom with babies that differ in looks and wishes. drawProps()
 * draws one baby's properties against those already in the world's list, and createUniqueBebies()
 * writes each result back before the next place is drawn, so that the next baby is compared with
 * it too.
 */
#include <algorithm>

#include "engine/core/random.h"
#include "engine/engine.h"
#include "world/baby.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr int kLooks = 4;  // bodies, heads and pupils to choose from

// Draws again and again, until fewer than `most` of the trio have that value of the property.
template <class T, class Draw>
T drawRare(const World& world, T BabyProps::*property, int most, Draw draw) {
    // This ends only if some value is still free: with two babies placed, two of the four looks
    // are left. The props must therefore be cleared along with the babies, as
    // World::resetRunState() does.
    for (;;) {
        const T value = draw();
        const auto has = [&](const std::optional<BabyProps>& props) {
            return props && (*props).*property == value;
        };
        if (std::ranges::count_if(world.babies_props, has) < most) return value;
    }
}

BabyProps drawProps(const World& world) {
    // After two boys, a boy is rejected until a girl is drawn; a body, head, pair of pupils or
    // food may occur just once. Behaviour is left to chance. The fields are drawn in this order,
    // so moving one changes what a given seed yields.
    Random& random = world.engine.random();
    const auto look = [&] { return random.integer(1, kLooks); };
    return {
        .sex = drawRare(world, &BabyProps::sex, 2, [&] { return random.coin() ? Sex::Boy : Sex::Girl; }),
        .body = drawRare(world, &BabyProps::body, 1, look),
        .head = drawRare(world, &BabyProps::head, 1, look),
        .pupils = drawRare(world, &BabyProps::pupils, 1, look),
        .behavior = random.coin() ? Behavior::Normal : Behavior::Happy,
        .desiredFood = drawRare(world, &BabyProps::desiredFood, 1,
                                [&] { return static_cast<Food>(random.integer(1, kFoods)); }),
    };
}

}  // namespace

void createUniqueBebies(World& world, Group& parent, const Baby::PressListener& onPress) {
    for (std::size_t place = 0; place < World::kPlaces; ++place) {
        if (world.babies[place]) continue;
        const BabyProps props = drawProps(world);
        world.babies_props[place] = props;
        world.babies[place] = parent.add<Baby>(world, {.props = props, .onPress = onPress});
    }
}

}  // namespace kettle
