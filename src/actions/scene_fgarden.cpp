/*
 * Plays a catching game that keeps itself going by a timer. After a short delay `spawn` drops one
 * item from the tree and schedules the next call of itself; the basket reports a catch to
 * `onCatch`, and a lost item reports through its own callback. Both change the bar, which is the
 * only score, and once it is full `win` breaks the chain of timers and offers "next". The scenery
 * and the controls lie in the layer "middle", so popups in "ui" stay above them.
 */
#include "actions/scene_fgarden.h"

#include <algorithm>

#include "actions/scene_layers.h"
#include "engine/core/random.h"
#include "frame/frame.h"
#include "world/garden/butterfly.h"
#include "world/garden/clouds.h"
#include "world/garden/fruit_basket.h"
#include "world/garden/fruit_tree.h"
#include "world/garden/windfall.h"
#include "world/images.h"
#include "world/scene_names.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr int kGoal = 10;
constexpr Duration kShakeDelay = 100ms;
// One lot for each fruit; the rest are leaves.
constexpr int kLots = 11;

}  // namespace

SceneFGarden::SceneFGarden(World& world)
    : MiniGameScene(world, scene::kSmoothie),
      effects_(world, *this,
               {Effect::fgarden_shake, Effect::fgarden_fall_fruit, Effect::fgarden_put_fruit,
                Effect::fgarden_fall_leaf, Effect::fgarden_bg}) {
    const Screen& screen = world.frame.screen;
    Group& garden = layers().addLowerLayer("middle");
    addLandscape(garden);
    basket_ = garden.add<FruitBasket>(world, {.at = {screen.mX, screen.mY + 210},
                                              .onCatch = [this](const Windfall& item) { onCatch(item); }});
    tree_ = garden.add<FruitTree>(screen);
    addControls({.bar = ProgressBar::Params{.levels = kGoal}, .parent = &garden});
    // The basket's front part is inserted after the tree and the controls, so that it lies before
    // them, while the basket itself stays behind.
    garden.insert(basket_->front());

    butterflies_ = garden.add<Group>();
    for (int kind = 1; kind <= Butterfly::kKinds; ++kind) {
        butterflies_->add<Butterfly>({.kind = kind, .area = screen.actualSize()});
    }

    after(kShakeDelay, [this] {
        tree_->shake();
        effects_.repeatSound(Effect::fgarden_shake);
        bar().isVisible = true;
        spawn();
    });
}

void SceneFGarden::show(Phase phase) {
    if (phase == Phase::Did) effects_.playSound(Effect::fgarden_bg, SoundEffectsPlayer::kEndless);
    MiniGameScene::show(phase);
}

// The kitchen is built while the garden fades, and its pieces must meet none of the garden's bodies.
void SceneFGarden::hide(Phase phase) {
    // The base class ends the scene's timers first, so no `spawn` can add an item after the list
    // has been cleared away.
    MiniGameScene::hide(phase);
    if (phase != Phase::Will) return;
    for (const auto& item : items_) item.remove();
    basket_.remove();
    butterflies_.remove();
    bar().remove();
    effects_.delete_();
}

void SceneFGarden::exitToPlayroom() {
    MiniGameScene::exitToPlayroom();
    remove();
}

void SceneFGarden::addLandscape(Group& garden) const {
    const Screen& screen = world_.frame.screen;
    const auto addPicture = [&](std::string_view file, Vec2 size, Vec2 at) {
        garden.add<Image>({.file = imagePath(file), .size = size, .at = at});
    };
    addPicture("fgarden/sky.png", {360, 704}, screen.centre());
    garden.add<Clouds>(screen);
    addPicture("fgarden/hills.png", {360, 189}, {screen.mX, screen.mY + 94.5F});
    addPicture("fgarden/trunk.png", {198, 354}, {screen.LEFT + 61, screen.mY + 10});
    addPicture("fgarden/grass.png", {360, 228}, {screen.mX, screen.mY + 237});
}

void SceneFGarden::spawn() {
    const Screen& screen = world_.frame.screen;
    // Draws from `kLeaf` upwards are all cut down to `kLeaf`. Were it 8, the draws 8 to 11 would
    // be leaves, 4 in 11, and each fruit would have 1 in 11.
    const int kind = std::min(random().integer(1, kLots), Windfall::kLeaf);
    const auto onLost = [this, kind] {
        // A lost fruit takes back a level: with 9 in the bar, one loss leaves 8, and two more
        // catches are needed. A full bar no longer falls, so a win stands.
        if (kind != Windfall::kLeaf && !bar().isFilled()) bar().decrease();
    };
    auto& item = tree_->add<Windfall>(
        {.kind = kind, .screen = {screen.LEFT, screen.TOP, screen.RIGHT, screen.BOTTOM}, .onLost = onLost});
    effects_.repeatSound(item.isLeaf() ? Effect::fgarden_fall_leaf : Effect::fgarden_fall_fruit);

    // With nothing else to look at, it starts on the screen and not above it.
    std::erase_if(items_, [](const Handle<Windfall>& listed) { return !listed; });
    // Otherwise x lies between 10% and 90% of the width, from 36 to 324 on a width of 360, so that
    // nothing falls at the very edge.
    item.drop(items_.empty()
                  ? Vec2{0.3F * screen.Xa, screen.TOP + 2 * item.height()}
                  : Vec2{(0.1F + 0.8F * random().fraction()) * screen.Xa, screen.TOP - item.height() / 2});
    tree_->hideInLeaves(item);
    items_.emplace_back(item);

    nextSpawn_ = after(1ms * random().integer(800, 1500), [this] { spawn(); });
}

void SceneFGarden::onCatch(const Windfall& item) {
    // The test for a full bar also keeps `win` from running a second time.
    if (item.isLeaf() || bar().isFilled()) return;
    effects_.repeatSound(Effect::fgarden_put_fruit);
    bar().increase();
    if (bar().isFilled()) win();
}

void SceneFGarden::win() {
    nextSpawn_.cancel();
    celebrate();
    nextButton().toFront();  // the basket may stand in its corner
    butterflies_->toFront();
    basket_->freeze();
    for (const auto& item : items_) {
        if (!item || item->caught()) continue;
        // As a sensor the item no longer pushes or rests on other bodies, and it falls on past the
        // frozen basket. Caught items keep their place.
        item->body().setSensor(true);
        insert(*item);
    }
    // The items just inserted into the scene lie over the overlay, so a popup that is open has to
    // be raised again. One opened later raises the overlay itself.
    if (layers().popup() != nullptr) layers().toFront();
}

}  // namespace kettle
