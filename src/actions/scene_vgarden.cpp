/*
 * Plays in two halves joined by onFetusRipe. The beds are watered until the land reports them
 * ripe; then timers put the hose away, show the bar and start a listener that looks at
 * activeShows_ on every frame. Whenever that count is 0, startWave raises something in three beds,
 * and taps come back through onBedTap to fill or lower the bar. A full bar ends the harvest and
 * starts the celebration.
 */
#include "actions/scene_vgarden.h"

#include "engine/core/random.h"
#include "engine/display/image.h"
#include "frame/frame.h"
#include "world/garden/hose.h"
#include "world/garden/land.h"
#include "world/garden/vegetable.h"
#include "world/images.h"
#include "world/scene_names.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr int kGoal = 10;
constexpr Vec2 kLandOffset{-23, 7};  // both from the screen's centre
constexpr Vec2 kBasketOffset{0, 210};
constexpr Vec2 kBasketSize{102, 57};
constexpr float kBasketReach = 50;  // to either side
constexpr float kPileY = -20;

// From the moment that the last bed is ripe.
constexpr Duration kHoseLeaves = 1100ms;
constexpr Duration kVegetablesSink = 1800ms;
constexpr Duration kHarvestStarts = 2300ms;

constexpr int kShowsPerWave = 3;
constexpr int kVegetablePercent = 60;
constexpr Duration kShowSpacing = 200ms;
constexpr Duration kRiseTime = 600ms;
constexpr Duration kHoldTime = 800ms;
constexpr Duration kFlightTime = 600ms;

}  // namespace

SceneVGarden::SceneVGarden(World& world) : MiniGameScene(world, scene::kSoup) {
    const Screen& screen = world.frame.screen;
    add<Image>(
        {.file = imagePath("vgarden/bg_vegetable.png"), .size = Vec2{360, 704}, .at = screen.centre()});

    land_ = add<Land>(world, {.width = 4,
                              .height = 5,
                              .horizontalPad = 2,
                              .verticalPad = -3,
                              .onTap = [this](const Soil::Tap& tap) { onBedTap(tap); },
                              .onFetusRipe = [this] { onFetusRipe(); }});
    land_->moveTo(screen.centre() + kLandOffset);
    plantVegetables(*land_);

    const Vec2 basket = screen.centre() + kBasketOffset;
    add<Image>({.file = imagePath("vgarden/basket_back.png"), .size = kBasketSize, .at = basket});
    picked_ = &add<Group>();
    picked_->moveTo(basket);
    add<Image>({.file = imagePath("vgarden/basket_front.png"), .size = kBasketSize, .at = basket});

    hose_ = add<Hose>(world, {.at = {screen.LEFT + 50, screen.mY}});
    addControls({.bar = ProgressBar::Params{.levels = kGoal}});
}

void SceneVGarden::hide(Phase phase) {
    MiniGameScene::hide(phase);
    if (phase != Phase::Will) return;
    land_.remove();
    hose_.remove();
}

void SceneVGarden::onFetusRipe() {
    hose_->hold();
    land_->hideVegetables(kRiseTime, kVegetablesSink);
    after(kHoseLeaves, [this] { hose_->hide(); });
    after(kVegetablesSink, [this] { bar().isVisible = true; });
    after(kHarvestStarts, [this] {
        harvest_ = onFrame([this] {
            if (activeShows_ == 0) startWave();
        });
    });
}

void SceneVGarden::startWave() {
    std::vector<Soil*> idle = land_->beds();
    // activeShows_ is both the loop counter and the number of shows under way, so done must not
    // run inside showAndHide. The delays come out as 0, 200 and 400 ms, and erasing a chosen bed
    // from idle keeps the three beds different.
    for (activeShows_ = 0; activeShows_ < kShowsPerWave; ++activeShows_) {
        Soil* bed = idle[random().index(idle.size())];
        std::erase(idle, bed);
        const bool vegetable = random().integer(1, 100) <= kVegetablePercent;
        bed->showAndHide({.kind = vegetable ? Soil::Dweller::Vegetable : Soil::Dweller::Worm,
                          .delay = kShowSpacing * activeShows_,
                          .time = kRiseTime,
                          .hold = kHoldTime,
                          .done = [this] { --activeShows_; }});
    }
}

void SceneVGarden::onBedTap(const Soil::Tap& tap) {
    // A tapped worm is left for its done to count off. A picked vegetable is counted off here, and
    // done must not come for it as well, or the next wave would start too early.
    if (tap.dweller == Soil::Dweller::Worm) return bar().decrease();
    putInBasket(tap.target.pickVegetable());
    --activeShows_;
    bar().increase();
    if (bar().isFilled()) endHarvest();
}

void SceneVGarden::putInBasket(Vegetable& vegetable) {
    // The place is converted while the vegetable is still in its bed; after insert it is measured
    // from the basket, and the vegetable would jump without this.
    vegetable.moveTo(picked_->contentToLocal(vegetable.localToContent({})));
    picked_->insert(vegetable);
    // Half the width is taken off so that the edges stay in the basket: a vegetable 30 wide lands
    // between -35 and 35.
    const auto reach = static_cast<int>(kBasketReach - vegetable.width() / 2);
    tween(vegetable,
          {.x = random().whole(-reach, reach), .y = kPileY, .time = kFlightTime, .easing = easing::inBack})
        .then([&vegetable] { vegetable.playSound(Effect::vgarden_put_veg); });
}

void SceneVGarden::endHarvest() {
    // Without this the listener would go on raising waves in the cleaned beds.
    harvest_.cancel();
    for (Soil* bed : land_->beds()) bed->clean();
    celebrate();
}

}  // namespace kettle
