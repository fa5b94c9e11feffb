#include "engine/time/tween_task.h"

#include <algorithm>
#include <stdexcept>

#include "engine/display/quad.h"
#include "engine/engine.h"
#include "engine/time/clock.h"

namespace kettle {

TweenTask::TweenTask(Node& target, const TweenParams& params)
    : Task(Kind::Tween),
      target_(target),
      time_(params.time),
      // A tween that another's completion starts counts from that moment, which the step has passed.
      elapsed_(target.engine().clock().now() - target.engine().clock().startTime() - params.delay),
      easing_(params.easing),
      createdInStep_(target.engine().clock().steps()),
      delta_(params.delta) {
    tag = params.tag;
    const auto track = [this](float& property, std::optional<float> to) {
        if (to) tracks_.push_back({&property, *to});
    };
    track(target.x, params.x);
    track(target.y, params.y);
    track(target.rotation, params.rotation);
    track(target.xScale, params.xScale ? params.xScale : params.scale);
    track(target.yScale, params.yScale ? params.yScale : params.scale);
    track(target.alpha, params.alpha);
    if (params.width || params.height || params.maskX || params.maskY) {
        auto* quad = dynamic_cast<Quad*>(&target);
        if (quad == nullptr)
            throw std::invalid_argument("only a picture or a rectangle can be stretched or masked");
        track(quad->size.x, params.width);
        track(quad->size.y, params.height);
        track(quad->maskX, params.maskX);
        track(quad->maskY, params.maskY);
    }
}

void TweenTask::step() {
    if (ended() || paused_ || target_.engine().clock().steps() == createdInStep_) return;
    elapsed_ += kStep;
    if (!reached(elapsed_, 0ms)) return;
    if (!std::exchange(begun_, true)) begin();
    if (ended()) return;

    const bool done = reached(elapsed_, time_);
    const float progress = done ? 1 : easing_(static_cast<float>(elapsed_ / time_));
    for (const Track& track : tracks_) *track.property = std::lerp(track.from, track.to, progress);
    if (onUpdate_) guarded(target_.engine(), [&] { onUpdate_(progress); });
    if (done && !ended()) complete();
}

void TweenTask::begin() {
    guarded(target_.engine(), onStart_);
    if (ended()) return;
    for (Track& track : tracks_) {
        track.from = *track.property;
        if (delta_) track.to += track.from;
    }
    for (const auto& other : target_.tweens()) {
        if (other.get() == this || !other->begun_) continue;
        std::erase_if(other->tracks_, [this](const Track& theirs) {
            return std::ranges::find(tracks_, theirs.property, &Track::property) != tracks_.end();
        });
    }
}

void TweenTask::complete() {
    end();
    Clock& clock = target_.engine().clock();
    const Clock::Moment moment(clock, clock.now() - (elapsed_ - time_));
    guarded(target_.engine(), onComplete_);
    if (removesTarget_) target_.remove();
}

void TweenTask::cancel() {
    if (ended()) return;
    end();
    guarded(target_.engine(), onCancel_);
}

Tween Tween::onStart(Callback callback) const {
    if (auto* task = get<TweenTask>()) task->onStart_ = std::move(callback);
    return *this;
}

Tween Tween::onUpdate(std::function<void(float)> callback) const {
    if (auto* task = get<TweenTask>()) task->onUpdate_ = std::move(callback);
    return *this;
}

Tween Tween::then(Callback callback) const {
    if (auto* task = get<TweenTask>()) task->onComplete_ = std::move(callback);
    return *this;
}

Tween Tween::onCancel(Callback callback) const {
    if (auto* task = get<TweenTask>()) task->onCancel_ = std::move(callback);
    return *this;
}

Tween Tween::thenRemove() const {
    if (auto* task = get<TweenTask>()) task->removesTarget_ = true;
    return *this;
}

}  // namespace kettle
