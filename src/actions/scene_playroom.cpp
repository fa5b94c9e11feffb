/*
 * Builds the room and runs the round trip of the baby being served. A tap goes through onBabyTap
 * to startChain, which notes the baby in world_.curr_baby and its seat in saved_, counts an
 * attempt and leaves for the mini-game of its food. When the playroom is about to show again,
 * wakeUp hands that baby to takeBack, which reseats it and reacts to its verdict, and replaces
 * other babies that are done with. The world's babies, babies_props and curr_attempts share one
 * index, so a change of baby must touch all three.
 */
#include "actions/scene_playroom.h"

#include <algorithm>
#include <array>

#include "actions/scene_layers.h"
#include "engine/display/display.h"
#include "engine/display/image.h"
#include "engine/scenes/scene_manager.h"
#include "frame/frame.h"
#include "services/lib_notification.h"
#include "services/promotion/lib_crosspromo_icon.h"
#include "services/services.h"
#include "world/button.h"
#include "world/images.h"
#include "world/nudge.h"
#include "world/scene_names.h"
#include "world/sensor.h"
#include "world/toys.h"
#include "world/world.h"

namespace kettle {
namespace {

// A baby that has been chosen so often gives up.
constexpr int ATTEMPTS = 100;
constexpr Vec2 kShadow{1, -2};
constexpr Vec2 kIconPlace{26, 26};
constexpr float kIconScale = 1.25F;

struct Place {
    Vec2 fromCentre;
    Side bubble;
};

// The index is also the baby's index in world_.babies. The outer babies' bubbles open towards the
// middle: the one at x -90 has Right, the one at 95 has Left.
constexpr std::array<Place, World::kPlaces> kPlaces{{
    {{-90, 3}, Side::Right},
    {{95, 0}, Side::Left},
    {{0, 165}, Side::Right},
}};

// With no default case a compiler can warn about a Food that has no scene; the empty name is for a
// value outside the enum.
std::string_view miniGameFor(Food food) {
    switch (food) {
        case Food::Bottle: return scene::kPipes;
        case Food::Smoothie: return scene::kFGarden;
        case Food::Soup: return scene::kVGarden;
    }
    return {};
}

}  // namespace

ScenePlayroom::ScenePlayroom(World& world, Services& services)
    : Scene(world.engine),
      world_(world),
      reminders_(world.frame.nilopa_settings.push_notifications ? &services.lib_notification() : nullptr),
      ambience_(world, *this, {Effect::playroom}) {
    add<Image>(
        {.file = imagePath("bg_playroom.png"), .size = Vec2{360, 704}, .at = world.frame.screen.centre()});
    addToysBehind();
    addBabies();
    addToysInFront();

    onTouch(addSensor(world, *this), [this](const Touch& touch) {
        for (const auto& baby : world_.babies) baby->follow(touch);
        return false;
    });
    add<Button>(world, {.id = Button::Id::Home, .at = cornerOf(world, Button::Id::Home)});
    // liveBalls_ holds plain pointers to balls that the scene owns. hide stops these and wakeUp
    // starts them again; the two balls on the shelf are left out, or they would be started too.
    liveBalls_.push_back(
        &addToy<Ball>({125, 225}, {.body = 12, .size = Ball::Size::Small, .shadow = kShadow}));
    layers_ = &add<SceneLayers>(world);
    Group& front = layers_->addLowerLayer("front");
    if (world.frame.nilopa_settings.show_crosspromo_icon != false) addCrosspromoIcon(services, front);
}

void ScenePlayroom::addCrosspromoIcon(Services& services, Group& layer) {
    Object& button = services.lib_crosspromo_icon().new_crosspromo_button(layer, {.icon_scale = kIconScale});
    layers_->items.set("button_crosspromo", button).moveTo(engine().display().screenOrigin() + kIconPlace);
}

template <class Toy>
Toy& ScenePlayroom::addToy(Vec2 fromCentre, typename Toy::Params params) {
    auto& toy = add<Toy>(world_, params);
    toy.moveTo(world_.frame.screen.centre() + fromCentre);
    return toy;
}

void ScenePlayroom::addToysBehind() {
    addToy<BounceToy>({-25, -63}, {.body = 4});
    addToy<BounceToy>({25, -9}, {.body = 10});
    // These three lie out of reach, on the shelf.
    addToy<Ball>({-165, -140}, {.body = 1, .size = Ball::Size::Big, .shadow = kShadow}).setActive(false);
    addToy<Ball>({-120, -142}, {.body = 2, .size = Ball::Size::Middle, .shadow = kShadow}).setActive(false);
    addToy<BounceToy>({-90, -163}, {.body = 3, .bounce = 0.15F}).setActive(false);
    liveBalls_.push_back(
        &addToy<Ball>({-15, 20}, {.body = 11, .size = Ball::Size::Small, .shadow = kShadow}));
}

void ScenePlayroom::addBabies() {
    createUniqueBebies(world_, *this, onBabyTap());
    for (std::size_t place = 0; place < kPlaces.size(); ++place) {
        world_.babies[place]->moveTo(world_.frame.screen.centre() + kPlaces[place].fromCentre);
        world_.babies[place]->showDesire(kPlaces[place].bubble);
    }
}

void ScenePlayroom::addToysInFront() {
    liveBalls_.push_back(&addToy<Ball>({120, 115}, {.body = 5, .size = Ball::Size::Big}));
    liveBalls_.push_back(
        &addToy<Ball>({-135, 82}, {.body = 13, .size = Ball::Size::Small, .shadow = kShadow}));
    addToy<Cube>({90, 130}, {.body = 9, .leftLimMove = 20, .rightLimMove = 5});
    addToy<Cube>({100, 145}, {.body = 8, .leftLimMove = 25, .rightLimMove = 0});
    addToy<Cube>({80, 170}, {.body = 7, .leftLimMove = 0, .rightLimMove = 15});
    addToy<BounceToy>({80, 260}, {.body = 14});
    addToy<BounceToy>({-100, 110}, {.body = 6});
}

void ScenePlayroom::show(Phase phase) {
    if (phase == Phase::Will) return wakeUp();
    ambience_.playSound(Effect::playroom, SoundEffectsPlayer::kEndless);
    world_.frame.utils.logScreen(engine().scenes().current());
    if (reminders_ != nullptr) reminders_->init({});
}

void ScenePlayroom::hide(Phase phase) {
    if (phase == Phase::Will) {
        for (Ball* ball : liveBalls_) ball->setActive(false);
        ambience_.stopSound();
    } else {
        for (const auto& baby : world_.babies) baby->sleep(true);
    }
}

// The baby that is being served may be out of the view, and would not go with it.
void ScenePlayroom::finalize() {
    for (const auto& baby : world_.babies) baby.remove();
}

Baby::PressListener ScenePlayroom::onBabyTap() {
    return [this](Baby& baby) {
        // Taps on the baby in curr_baby are ignored; wakeUp empties curr_baby, which lets a
        // returned baby be chosen again.
        if (&baby != world_.curr_baby.get())
            nudge(world_, baby.getDesireImg(), [this, &baby] { startChain(baby); });
    };
}

void ScenePlayroom::startChain(Baby& baby) {
    world_.curr_baby = baby;
    // The seat has to be read now, while the baby is still in this scene: a kitchen moves it to
    // another parent, and takeBack needs the old position.
    saved_ = {baby.position(), baby.getPlace()};
    for (const auto& each : world_.babies) each->cancel_sound();
    ++attemptsOf(baby);
    engine().scenes().gotoScene(miniGameFor(baby.getDesire().food), kSceneFade);
    baby.removeTouch();
}

void ScenePlayroom::wakeUp() {
    // On a show that follows no chain this is null, so all three babies take the branch for the
    // others below.
    Baby* const returning = std::exchange(world_.curr_baby, {}).get();
    if (returning != nullptr) takeBack(*returning);

    for (std::size_t place = 0; place < kPlaces.size(); ++place) {
        // This refers to the slot and doesn't copy the handle: replaceBaby fills the same slot,
        // and addTouch and sleep must reach the new baby.
        const Handle<Baby>& baby = world_.babies[place];
        if (baby.get() != returning) {
            // A baby that is done with has stayed to show its mood; now that another chain has run, it goes.
            if (baby->isFedCorrect().has_value() || attemptsOf(*baby) == ATTEMPTS) replaceBaby(place);
            baby->addTouch(onBabyTap());
        }
        baby->sleep(false);
    }
    for (Ball* ball : liveBalls_) ball->setActive(true);

    // A count of 0 becomes 1 on this visit, and a later visit that finds it at 1 asks for the rate
    // dialog.
    if (world_.customer_cnt >= 1) {
        world_.frame.utils.showRateDialog = true;
    } else {
        ++world_.customer_cnt;
    }
}

void ScenePlayroom::takeBack(Baby& baby) {
    if (baby.parent() != this) {
        // It has been to a kitchen, at twice its size.
        baby.stopBreath();
        baby.lookAtUser();
        baby.isVisible = true;
        seat(baby, saved_);
    }

    const std::optional<bool> verdict = baby.isFedCorrect();
    // An empty verdict means that the baby wasn't fed; it equals neither true nor false and falls
    // to the last branch, where the touch that startChain removed is given back. On the hundredth
    // attempt the baby turns sad even if the verdict is true.
    if (attemptsOf(baby) == ATTEMPTS || verdict == false) {
        baby.setBehavior(Behavior::Sad);
        baby.removeTouch();
        baby.hideDesire();
    } else if (verdict == true) {
        baby.removeTouch();
    } else {
        baby.showDesire();
        baby.setBehavior(Behavior::LittleSad);
        baby.addTouch(onBabyTap());
    }
}

// Position and place are read before delete_, as the new baby inherits them, and the count starts
// again from 0. After createUniqueBebies the reference baby means the newcomer in the slot.
void ScenePlayroom::replaceBaby(std::size_t place) {
    const Handle<Baby>& baby = world_.babies[place];
    const Seat vacant{baby->position(), baby->getPlace()};
    baby->delete_();
    world_.babies_props[place].reset();
    world_.curr_attempts[place] = 0;

    createUniqueBebies(world_, *this, onBabyTap());
    seat(*baby, vacant);
    baby->showDesire(kPlaces[place].bubble);
}

void ScenePlayroom::seat(Baby& baby, const Seat& seat) {
    baby.moveTo(seat.at);
    insert(baby, seat.place);
}

// The search compares the handles' pointers with the address of baby, and the distance from the
// start is its index: the second baby gives 1. The count is returned by reference so that
// startChain can raise it.
int& ScenePlayroom::attemptsOf(const Baby& baby) const {
    const auto* found = std::ranges::find(world_.babies, &baby, &Handle<Baby>::get);
    return world_.curr_attempts.at(static_cast<std::size_t>(found - world_.babies.data()));
}

}  // namespace kettle
