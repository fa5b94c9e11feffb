#include "actions/scene_fgarden.h"

#include <array>

#include "actions/scene_layers.h"
#include "engine/core/random.h"
#include "frame/frame.h"
#include "world/garden/basket.h"
#include "world/garden/butterfly.h"
#include "world/garden/clouds.h"
#include "world/garden/windfall.h"
#include "world/images.h"
#include "world/scene_names.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr int kGoal = 10;
constexpr int kButterflies = 4;
constexpr Duration kShakeDelay = 100ms;

// On a screen wider than this the crowns sit higher, to leave room for the fall.
constexpr float kWideScreen = 0.7F;
constexpr float kCrownLift = 25;

constexpr std::array<Vec2, 4> kTreetopSizes{{{318, 195}, {348, 211}, {249, 130}, {296, 195}}};

struct Crown {
    std::size_t group;
    int treetop;
    Vec2 at;  // from the middle of the top edge
    bool fromLeftEdge = false;
};

constexpr std::array<Crown, 7> kCrowns{{{0, 3, {-10, 142.5F}},
                                        {0, 1, {75, 157.5F}, true},
                                        {0, 1, {60, 87.5F}},
                                        {0, 4, {110, 62.5F}},
                                        {1, 2, {530, 82.5F}},
                                        {2, 3, {-500, 152.5F}},
                                        {3, 4, {-65, 62.5F}}}};

void shakeCrown(Node& crown) {
    const float rest = crown.x;
    Duration start = 0ms;
    for (const float side : {-1.0F, 1.0F}) {
        const float x = rest + side * (6 + 2 * crown.random().fraction());
        const Duration time = 25ms + 15ms * crown.random().fraction();
        crown.tween(crown, {.x = x, .time = time, .delay = start, .easing = easing::outInQuad});
        start += time;
    }
    crown.tween(crown, {.x = rest, .time = 100ms, .delay = start, .easing = easing::outInQuad});
}

}  // namespace

SceneFGarden::SceneFGarden(World& world)
    : MiniGameScene(world, scene::kSmoothie),
      garden_(layers().addLowerLayer("middle")),
      effects_(world, *this,
               {Effect::fgarden_shake, Effect::fgarden_fall_fruit, Effect::fgarden_put_fruit,
                Effect::fgarden_fall_leaf, Effect::fgarden_bg}) {
    const Screen& screen = world.frame.screen;
    const auto addScenery = [this](std::string_view file, Vec2 size, Vec2 at) {
        garden_.add<Image>({.file = imagePath(file), .size = size, .at = at});
    };
    addScenery("fgarden/sky.png", {360, 704}, screen.centre());
    garden_.add<Clouds>(screen);
    addScenery("fgarden/hills.png", {360, 189}, {screen.mX, screen.mY + 94.5F});
    addScenery("fgarden/trunk.png", {198, 354}, {screen.LEFT + 61, screen.mY + 10});
    addScenery("fgarden/grass.png", {360, 228}, {screen.mX, screen.mY + 237});
    basket_ = garden_.add<Basket>(world, {.at = {screen.mX, screen.mY + 210},
                                          .onCatch = [this](const Windfall& item) { onCatch(item); }});
    addCrowns();
    garden_.insert(basket_->front());
    addControls({.bar = ProgressBar::Params{.levels = kGoal}, .parent = &garden_});
    butterflies_ = garden_.add<Group>();
    for (int kind = 1; kind <= kButterflies; ++kind) createButterfly(kind);

    after(kShakeDelay, [this] { shake(); });
}

void SceneFGarden::show(Phase phase) {
    if (phase == Phase::Did) effects_.playSound(Effect::fgarden_bg, SoundEffectsPlayer::kEndless);
    MiniGameScene::show(phase);
}

void SceneFGarden::hide(Phase phase) {
    if (phase == Phase::Will) {
        for (const auto& item : items_) item.remove();
        basket_.remove();
        butterflies_.remove();
        bar().remove();
    }
    MiniGameScene::hide(phase);
}

void SceneFGarden::addCrowns() {
    const Screen& screen = world_.frame.screen;
    for (const Crown& crown : kCrowns) {
        if (crown.group == crownGroups_.size()) {
            crownGroups_.push_back(&garden_.add<Group>());
            crownGroups_.back()->y = screen.Xa / screen.Ya > kWideScreen ? -kCrownLift : 0;
        }
        crownGroups_.back()->add<Image>(
            {.file = imagePath("fgarden/treetop", crown.treetop),
             .size = kTreetopSizes.at(static_cast<std::size_t>(crown.treetop - 1)),
             .at = crown.at + Vec2{crown.fromLeftEdge ? screen.LEFT : screen.mX, screen.TOP}});
    }
}

void SceneFGarden::createButterfly(int kind) {
    butterflies_->add<Butterfly>({.kind = kind, .area = world_.frame.screen.actualSize()});
}

// The tree shakes itself as the fade ends, before a finger could, and the fall begins.
void SceneFGarden::shake() {
    for (const Group* group : crownGroups_) {
        for (Node* crown : group->children()) shakeCrown(*crown);
    }
    effects_.repeatSound(Effect::fgarden_shake);
    spawn();
    onFrame([this] { dropLostItems(); });
}

void SceneFGarden::spawn() {
    if (score_ == kGoal) return;
    const Screen& screen = world_.frame.screen;
    auto& item = garden_.add<Windfall>();
    effects_.repeatSound(item.bad() ? Effect::fgarden_fall_leaf : Effect::fgarden_fall_fruit);

    const Vec2 aboveScreen{screen.Xa * (0.1F + 0.8F * random().fraction()), screen.TOP - item.height() / 2};
    item.dropFrom(items_.empty() ? Vec2{0.3F * screen.Xa, screen.TOP + 2 * item.height()} : aboveScreen);
    // It falls from within the tree; at the right only the first group of crowns is there to hide it.
    const bool atTheRight = aboveScreen.x > screen.Xa - screen.Xa / 3.5F;
    garden_.insert(item, crownGroups_.at(atTheRight ? 0 : random().index(crownGroups_.size()))->place() - 1);
    if (item.place() < basket_->place()) garden_.insert(item, basket_->place());
    items_.emplace_back(item);

    bar().isVisible = true;
    after(Duration(random().integer(800, 1500)), [this] { spawn(); });
}

void SceneFGarden::dropLostItems() {
    const Screen& screen = world_.frame.screen;
    for (const auto& item : items_) {
        const Box box = item->contentBounds();
        if (item->caught() ||
            (box.yMin <= screen.BOTTOM && box.xMax >= screen.LEFT && box.xMin <= screen.RIGHT))
            continue;
        if (!item->bad() && score_ > 0 && score_ < kGoal) {
            --score_;
            bar().decrease();
        }
        item.remove();
    }
    std::erase_if(items_, [](const Handle<Windfall>& item) { return !item; });
}

void SceneFGarden::onCatch(const Windfall& item) {
    if (item.bad()) return;
    effects_.repeatSound(Effect::fgarden_put_fruit);
    bar().increase();
    if (++score_ == kGoal) win();
}

void SceneFGarden::win() {
    nextButton().toFront();
    celebrate();
    basket_->freeze();
    for (const auto& item : items_) {
        if (item->caught()) continue;
        item->letThrough();
        insert(*item);
    }
}

}  // namespace kettle
