#include <iostream>

#include "engine/display/display.h"
#include "engine/display/textures.h"
#include "live_heap.h"
#include "support/cooking.h"
#include "support/mini_games.h"
#include "system_test.h"
#include "world/baby.h"

namespace kettle::test {
namespace {

constexpr std::array kMenu{Food::Bottle, Food::Smoothie, Food::Soup};

// From the title to fed babies, by touches alone.
class WholeGame : public SystemTest {
protected:
    // Until the verdict; answers the baby.
    Handle<Baby> serve(Food food, bool right = true) {
        Handle<Baby> baby = babyWishing(food);
        Dish dish = chooseBaby(food);
        SCOPED_TRACE(iconOf(dish));
        if (!right) dish.case_ = dish.case_ % kCases + 1;
        winMiniGame(*this, food);
        press(kNext);
        EXPECT_EQ(scene(), kitchenOf(food));
        cookAndFeed(*this, dish);
        waitUntil([&baby] { return baby->isFedCorrect().has_value(); });
        EXPECT_EQ(baby->isFedCorrect(), right);
        return baby;
    }
};

// Each device plays an edition and a case of its own, which makes all eighteen wishes. A round deals them
// anew.
class EveryDevice : public WholeGame, public testing::WithParamInterface<std::size_t> {};

TEST_P(EveryDevice, ServesAllThreeFoods) {
    forEachRound([this](int round) {
        const std::size_t turn = GetParam() + static_cast<std::size_t>(round);
        const Edition edition = kEditions[turn % kEditions.size()];
        start({.device = kDevices[GetParam()],
               .store = edition.store,
               .freetime = edition.freetime,
               .set = {{"network_mode", "https://"}},
               .seed = turn,
               .server = &studio().server()});
        enterPlayroom();
        for (const Food food : kMenu) {
            while (babyWishing(food).getDesire().case_ != 1 + static_cast<int>(turn % kCases)) {
                press(kHome);
                enterPlayroom();
            }
            serve(food);
            leaveFor(scene::kPlayroom);
        }
        leaveFor(scene::kHome);
        const auto shown = [](const Json& event) { return event["action"] == "displayed"; };
        EXPECT_EQ(std::ranges::any_of(busEvents("interstitial_event"), shown),
                  edition.withAds && !engine().device().isSimulator());
    });
}

INSTANTIATE_TEST_SUITE_P(, EveryDevice, testing::Range<std::size_t>(0, kDevices.size()),
                         [](const auto& info) {
                             std::string name = kDevices[info.param];
                             std::ranges::replace(name, '-', '_');
                             return name;
                         });

TEST_F(WholeGame, ThirtyMealsReplaceEveryServedBabyAndLeaveNothingBehind) {
    constexpr int kMeals = 30;
    constexpr std::size_t kHeapSlack = 64 * 1024;  // lists keep the room that they have once needed
    start({.device = "android", .server = &studio().server()});

    const auto serveMeals = [this](int meals) {
        enterPlayroom();
        Handle<Baby> before;
        for (int meal = 0; meal < meals; ++meal) {
            const std::optional<Dish> wish = before ? std::optional(before->getDesire()) : std::nullopt;
            const Vec2 seat = before ? before->position() : Vec2{};
            const Handle<Baby> served = serve(kMenu[meal % kFoods], /*right=*/meal % 4 != 3);
            leaveFor(scene::kPlayroom);
            forgetEvents();

            // It stays, without a wish; the one served before it has made room for one who wants that food.
            ASSERT_TRUE(served);
            EXPECT_EQ(all("bubble_speech").size(), 2U);
            EXPECT_FALSE(before);
            if (wish) {
                EXPECT_EQ(babyWishing(wish->food).position(), seat);
                EXPECT_EQ(babyWishing(wish->food).isFedCorrect(), std::nullopt);
            }
            before = served;
        }
        leaveFor(scene::kHome);
        wait(20s);
        forgetEvents();
        studio().forgetRequests();
        // Pictures read ahead on other threads would otherwise make the heap depend on the machine's load.
        engine().display().textures().finishReading();
    };

    serveMeals(kFoods);
    const LiveCounts counts = engine().liveCounts();
    const std::size_t heap = liveHeapBytes();
    serveMeals(kMeals - kFoods);
    EXPECT_EQ(engine().liveCounts(), counts);
    EXPECT_LT(liveHeapBytes(), heap + kHeapSlack);
    std::cout << "heap in use: " << heap << " bytes, then " << liveHeapBytes() << '\n';
}

}  // namespace
}  // namespace kettle::test
