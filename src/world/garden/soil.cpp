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
constexpr float kDepth = 32;
// Something can be tapped from this long after it starts to rise until this long after it starts to sink.
constexpr Duration kReaction = 200ms;
constexpr double kSoundAt = 0.6;  // of a move's time
constexpr Duration kCleanTime = 200ms;

}  // namespace

Soil::Soil(World& world, Params params)
    : Group(world.engine),
      world_(world),
      params_(std::move(params)),
      window_(add<Container>(kWindowSize)),
      worm_(window_.add<Worm>()),
      effects_(world, *this, {Effect::vgarden_show, Effect::vgarden_hide, Effect::vgarden_put_worm}) {
    add<Image>({.file = imagePath("vgarden/soil_back.png"), .size = kSize}).toBack();
    add<Image>({.file = imagePath("vgarden/soil_front.png"), .size = kSize, .at = {-0.5F, -3}});
    window_.y = kWindowY;
    hideWorm();
    effects_.isActive(false);
    onTouch(*this, [this](const Touch& touch) {
        if (touch.began() && showed_) tapped();
        return true;
    });
}

void Soil::plant(std::optional<int> kind) {
    veg_case_ = kind.value_or(veg_case_);
    veg_.remove();
    veg_ = add<Vegetable>(world_, {.body = veg_case_});
}

void Soil::fructify() {
    if (!veg_ || veg_->getStage() == Vegetable::kRipe) return;
    moisture_ = 0;
    veg_->grow();
    if (veg_->getStage() == Vegetable::kRipe) window_.insert(*veg_);
}

int Soil::getFetusMaturity() const {
    return veg_ ? veg_->getStage() : 0;
}

void Soil::hideVeg(Duration time, Duration delay) {
    if (veg_) move(*veg_, Way::Down, time, delay);
}

void Soil::hideWorm(Duration time, Duration delay) {
    move(worm_, Way::Down, time, delay);
}

void Soil::showAndHide(Show show) {
    Node* object = show.kind == Kind::Worm ? static_cast<Node*>(&worm_) : veg_.get();
    if (object == nullptr) return;
    object->isVisible = true;
    move(*object, Way::Up, show.time, show.delay,
         [this, object, show] { move(*object, Way::Down, show.time, show.hold, show.done); });
}

void Soil::pickVegetable() {
    if (veg_) veg_->cancelTweens();
    veg_ = window_.add<Vegetable>(world_, {.body = veg_case_, .stage = Vegetable::kRipe});
    veg_->isVisible = false;
    hideVeg();
}

void Soil::clean() {
    effects_.isActive(false);
    cancelTimers();
    showed_ = {};
    for (Node* object : window_.children()) {
        object->cancelTweens();
        tween(*object, {.y = kDepth, .time = kCleanTime, .delta = true});
    }
}

// To one of two fixed heights, so that a move that is cut short leaves nothing askew for the next.
void Soil::move(Node& object, Way way, Duration time, Duration delay, Callback done) {
    constexpr std::string_view kTag = "move";
    way_ = way;
    const float level = (&object == &worm_ ? kWormY : 0) + (way == Way::Down ? kDepth : 0);
    object.cancelTweens(kTag);
    if (time + delay == 0ms) {
        object.y = level;
        return;
    }
    tween(object, {.y = level, .time = time, .delay = delay, .easing = easing::inOutBack, .tag = kTag})
        .then(std::move(done))
        .onStart([this, time, way, moving = Handle<Node>(object)] {
            after(kReaction, [this, way, moving] {
                if (way == Way::Up) {
                    showed_ = moving;
                } else if (showed_.get() == moving.get()) {
                    showed_ = {};
                }
            });
            after(time * kSoundAt, [this] {
                if (way_ == Way::Up) effects_.isActive(true);
                effects_.playSound(way_ == Way::Up ? Effect::vgarden_show : Effect::vgarden_hide);
            });
        });
}

void Soil::tapped() {
    const bool worm = std::exchange(showed_, {}).get() == &worm_;
    effects_.stopSound();
    if (worm) {
        worm_.bounce(70ms, 0.15F);
        effects_.playSound(Effect::vgarden_put_worm);
    } else {
        veg_->cancelTweens();
        effects_.isActive(false);
    }
    if (params_.onTap)
        params_.onTap(worm ? SoilTap{.target = *this, .worm = &worm_} : SoilTap{*this, veg_.get()});
}

}  // namespace kettle
