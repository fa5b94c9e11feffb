/*
 * Stacks a bed from a back picture, a clipping window and a front picture, and slides a worm or a
 * ripe vegetable up and down in that window. Growth comes first: plant sets a seed and fructify
 * raises its stage until it is ripe and moves into the window. In the harvest showAndHide runs a
 * rise and then a sink through move, which also plans the sound and the moment from which taps
 * count. showed_ links the two halves: move sets and clears it on a timer, and tap reads it.
 */
#include "world/garden/soil.h"

#include "engine/display/container.h"
#include "engine/display/image.h"
#include "world/garden/vegetable.h"
#include "world/garden/worm.h"
#include "world/images.h"
#include "world/world.h"

namespace kettle {
namespace {

constexpr Vec2 kSize{66, 53};
constexpr Vec2 kWindowSize{66, 38};
constexpr float kWindowY = -13;
constexpr float kWormY = 8;

constexpr float kShift = 32;
constexpr std::string_view kShiftTag = "shift";
// From the start of a rise until taps count, and from the start of a sink until they no longer do.
constexpr Duration kTapLag = 200ms;
// A rise of 500 ms is heard 300 ms after its start.
constexpr double kSoundAt = 0.6;  // of the way
constexpr Duration kCleanTime = 200ms;

}  // namespace

Soil::Soil(World& world, Params params)
    : Group(world.engine),
      world_(world),
      params_(std::move(params)),
      effects_(world, *this, {Effect::vgarden_show, Effect::vgarden_hide, Effect::vgarden_put_worm}) {
    effects_.isActive(false);
    add<Image>({.file = imagePath("vgarden/soil_back.png"), .size = kSize});
    window_ = &add<Container>(kWindowSize);
    window_->y = kWindowY;
    worm_ = &window_->add<Worm>();
    worm_->y = kWormY;
    hideWorm();
    add<Image>({.file = imagePath("vgarden/soil_front.png"), .size = kSize, .at = {-0.5F, -3}});

    onTouch(*this, [this](const Touch& touch) {
        if (touch.began()) tap();
        return true;
    });
}

void Soil::plant(std::optional<int> kind) {
    // The kind is remembered, so that a later planting without one, and the successor of a picked
    // vegetable, look the same.
    vegCase_ = kind.value_or(vegCase_);
    veg_.remove();
    veg_ = add<Vegetable>(world_, {.body = vegCase_});
}

void Soil::fructify() {
    // Returns before the moisture is touched, so water on an empty or ripe bed just adds up.
    if (!veg_ || veg_->getStage() == Vegetable::kRipe) return;
    moisture_ = 0;
    veg_->grow();
    // Sprouts stand in front of the bed's pictures. A ripe vegetable has to sink, so it goes into
    // the window, behind the front picture.
    if (veg_->getStage() == Vegetable::kRipe) window_->insert(*veg_);
}

int Soil::getFetusMaturity() const {
    return veg_ ? veg_->getStage() : 0;
}

void Soil::hideVeg(Duration time, Duration delay) {
    move(Dweller::Vegetable, Direction::Down, time, delay);
}

void Soil::hideWorm(Duration time, Duration delay) {
    move(Dweller::Worm, Direction::Down, time, delay);
}

void Soil::showAndHide(Show show) {
    // The successor of a picked vegetable is still invisible, so the rise has to reveal it.
    if (Node* node = nodeOf(show.kind)) node->isVisible = true;
    move(show.kind, Direction::Up, show.time, show.delay).then([this, show] {
        move(show.kind, Direction::Down, show.time, show.hold).then(show.done);
    });
}

Vegetable& Soil::pickVegetable() {
    Vegetable& picked = *veg_;
    // Stops a rise or sink under way, which would go on shifting the vegetable after the caller
    // has taken it.
    picked.cancelTweens(kShiftTag);
    veg_ = window_->add<Vegetable>(world_, {.body = vegCase_, .stage = Vegetable::kRipe});
    veg_->isVisible = false;
    // veg_ is already the new vegetable here, so this sinks the new one at once and leaves the
    // picked one where it is.
    hideVeg();
    return picked;
}

void Soil::clean() {
    effects_.isActive(false);
    showed_.reset();
    hideVeg(kCleanTime);
    hideWorm(kCleanTime);
}

Node* Soil::nodeOf(Dweller dweller) const {
    return dweller == Dweller::Worm ? static_cast<Node*>(worm_) : veg_.get();
}

Tween Soil::move(Dweller dweller, Direction direction, Duration time, Duration delay) {
    Node* node = nodeOf(dweller);
    if (node == nullptr) return {};
    node->cancelTweens(kShiftTag);
    // Timers belong to the bed and not to a dweller, so moving the worm also drops those planned
    // for the vegetable.
    cancelTimers();  // what an earlier move has planned no longer holds
    const bool up = direction == Direction::Up;
    // Shifts are relative, so a rise and a sink must come in pairs: the worm waits at 8 + 32 = 40
    // and rises to 8.
    const float shift = up ? -kShift : kShift;
    // A move without time happens on the spot, makes no sound and plans no change to showed_.
    if (time + delay == 0ms) {
        node->y += shift;
        return {};
    }
    return tween(*node, {.y = shift,
                         .time = time,
                         .delay = delay,
                         .easing = easing::inOutBack,
                         .delta = true,
                         .tag = kShiftTag})
        .onStart([this, dweller, up, time] {
            after(kTapLag, [this, dweller, up] { showed_ = up ? std::optional(dweller) : std::nullopt; });
            after(time * kSoundAt, [this, up] {
                if (up) effects_.isActive(true);
                effects_.playSound(up ? Effect::vgarden_show : Effect::vgarden_hide);
            });
        });
}

void Soil::tap() {
    if (!showed_) return;
    // Cleared at once, so that one rise yields one tap.
    const Dweller tapped = *std::exchange(showed_, std::nullopt);
    effects_.stopSound();
    if (tapped == Dweller::Vegetable) {
        // The vegetable stops where it is, and its sink and `done` do not follow. A worm keeps its
        // tweens and sinks in its time.
        veg_->cancelTweens(kShiftTag);
        effects_.isActive(false);
    } else {
        worm_->bounce(70ms, 0.15F);
        effects_.playSound(Effect::vgarden_put_worm);
    }
    if (params_.onTap) params_.onTap({tapped, *this});
}

}  // namespace kettle
