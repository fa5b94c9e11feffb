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
constexpr Vec2 kBasketSize{102, 57};
constexpr int kShowsInWave = 3;
constexpr int kVegetablePercent = 60;
constexpr Duration kShowSpacing = 200ms;
constexpr Duration kRiseTime = 600ms;
constexpr Duration kHoldTime = 800ms;

// After the last bed has ripened:
constexpr Duration kHoseLeaves = 1100ms;
constexpr Duration kVegetablesSink = 1800ms;
constexpr Duration kHarvestStarts = 2300ms;

}  // namespace

SceneVGarden::SceneVGarden(World& world) : MiniGameScene(world, scene::kSoup) {
    const Screen& screen = world.frame.screen;
    add<Image>(
        {.file = imagePath("vgarden/bg_vegetable.png"), .size = Vec2{360, 704}, .at = screen.centre()});
    land_ = add<Land>(world, {.width = 4,
                              .height = 5,
                              .horizontalPad = 2,
                              .verticalPad = -3,
                              .onTap = [this](const SoilTap& tap) { onBedTap(tap); },
                              .onFetusRipe = [this] { onFetusRipe(); }});
    land_->moveTo(screen.centre() + Vec2{-23, 7});
    plantVegetables(*land_);

    const Vec2 basket = screen.centre() + Vec2{0, 210};
    add<Image>({.file = imagePath("vgarden/basket_back.png"), .size = kBasketSize, .at = basket});
    basketFront_ =
        &add<Image>({.file = imagePath("vgarden/basket_front.png"), .size = kBasketSize, .at = basket});
    hose_ = add<Hose>(world, {});
    hose_->moveTo({screen.LEFT + 50, screen.mY});
    addControls({.bar = ProgressBar::Params{.levels = kGoal}});
}

void SceneVGarden::hide(Phase phase) {
    if (phase == Phase::Will) {
        land_.remove();
        hose_.remove();
    }
    MiniGameScene::hide(phase);
}

void SceneVGarden::onFetusRipe() {
    hose_->hold();
    after(kHoseLeaves, [this] { hose_->hide(); });
    after(kVegetablesSink, [this] { bar().isVisible = true; });
    land_->hideVegetables(kRiseTime, kVegetablesSink);
    after(kHarvestStarts, [this] {
        harvest_ = onFrame([this] {
            if (activeShows_ == 0) raiseWave();
        });
    });
}

void SceneVGarden::raiseWave() {
    std::vector<Soil*> beds = land_->beds();
    for (; activeShows_ < kShowsInWave; ++activeShows_) {
        const auto bed = beds.begin() + static_cast<std::ptrdiff_t>(random().index(beds.size()));
        (*bed)->showAndHide(
            {.kind = random().integer(1, 100) <= kVegetablePercent ? Soil::Kind::Vegetable : Soil::Kind::Worm,
             .delay = kShowSpacing * activeShows_,
             .time = kRiseTime,
             .hold = kHoldTime,
             .done = [this] { --activeShows_; }});
        beds.erase(bed);
    }
}

void SceneVGarden::onBedTap(const SoilTap& tap) {
    if (tap.vegetable == nullptr) {
        bar().decrease();
        return;
    }
    tap.target.pickVegetable();
    throwIntoBasket(*tap.vegetable);
    --activeShows_;
    bar().increase();
    if (!bar().isFilled()) return;

    harvest_.cancel();
    for (Soil* bed : land_->beds()) bed->clean();
    celebrate();
}

void SceneVGarden::throwIntoBasket(Vegetable& vegetable) {
    vegetable.moveTo(vegetable.localToContent({}));
    insert(vegetable, basketFront_->place());
    const int room = static_cast<int>(50 - vegetable.width() / 2);
    const Vec2 to = basketFront_->position() + Vec2{random().whole(-room, room), -20};
    tween(vegetable, {.x = to.x, .y = to.y, .time = 600ms, .easing = easing::inBack}).then([&vegetable] {
        vegetable.playSound(Effect::vgarden_put_veg);
    });
}

}  // namespace kettle
