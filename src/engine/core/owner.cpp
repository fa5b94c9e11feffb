/*
 * Gives an owner its ways to start work, and ends that work with it. The starting calls pass
 * `*this` to a service or a signal; a task made through `start` goes to the engine's keeper by
 * `keep` and into this owner's list by `adopt`. The list is weak, so the keeper's reference is
 * what holds the task once its starter has returned.
 */
#include "engine/core/owner.h"

#include <stdexcept>

#include "engine/core/keeper.h"
#include "engine/display/node.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/io/bus.h"
#include "engine/time/timers.h"
#include "engine/time/tweens.h"

namespace kettle {

Owner::~Owner() {
    die();
}

Random& Owner::random() const {
    return engine_.random();
}

Timer Owner::after(Duration delay, Callback action) {
    return every(delay, std::move(action), 1);
}

Timer Owner::every(Duration interval, Callback action, std::optional<int> count) {
    return engine_.timers().start(*this, interval, std::move(action), count);
}

void Owner::cancelTimers(std::optional<std::string_view> tag) {
    // Walks a copy, so cancelling may change the list meanwhile.
    for (const auto& timer : tasks(Task::Kind::Timer, tag)) timer->cancel();
}

Tween Owner::tween(Node& target, const TweenParams& params) {
    return engine_.tweens().start(*this, target, params);
}

Listener Owner::onTouch(Node& target, TouchHandler handler) {
    // The listener stands in the owner's list and in the target's signal, so the end of either
    // ends it.
    return target.touched_.connect(*this, std::move(handler));
}

Listener Owner::onTap(Node& target, TouchHandler handler) {
    return target.tapped_.connect(*this, std::move(handler));
}

Listener Owner::onScreenTouch(TouchHandler handler) {
    return engine_.input().touched.connect(*this, std::move(handler));
}

Listener Owner::onScreenTap(TouchHandler handler) {
    return engine_.input().tapped.connect(*this, std::move(handler));
}

Listener Owner::onKey(KeyHandler handler) {
    return engine_.input().keyed.connect(*this, std::move(handler));
}

Listener Owner::onSystem(std::function<void(SystemEvent)> handler) {
    return engine_.systemEvent.connect(*this, std::move(handler));
}

Listener Owner::onFrame(Callback handler) {
    return engine_.enterFrame.connect(*this, std::move(handler));
}

Listener Owner::onEvent(std::string_view name, std::function<void(const Json&)> handler) {
    return engine_.bus().listen(*this, name, std::move(handler));
}

void Owner::setTasksPaused(bool paused) {
    for (const auto& task : tasks_.snapshot()) task->setPaused(paused);
}

void Owner::setTimersAndTweensPaused(bool paused) {
    for (const auto& task : tasks_.snapshot()) {
        // The list also holds listeners, playbacks and whatever else was adopted; those are passed
        // over here.
        if (task->kind() == Task::Kind::Timer || task->kind() == Task::Kind::Tween) task->setPaused(paused);
    }
}

void Owner::adopt(const std::shared_ptr<Task>& task) {
    if (alive()) {
        tasks_.add(task);
    } else {
        // The owner's list has already been ended and may not be walked again, so a latecomer is
        // ended here.
        task->end();
    }
}

void Owner::die() {
    // Life goes first: a task started while the others end then finds the owner dead in `adopt`
    // and ends too.
    life_.reset();
    endTasks();
}

std::vector<std::shared_ptr<Task>> Owner::tasks(Task::Kind kind, std::optional<std::string_view> tag) {
    auto found = tasks_.snapshot();
    // Without a tag, the kind alone decides.
    std::erase_if(found,
                  [&](const auto& task) { return task->kind() != kind || (tag && task->tag != *tag); });
    return found;
}

void Owner::keep(std::shared_ptr<Task> task) {
    engine_.keeper().keep(std::move(task));
}

void throwStaleHandle() {
    throw std::logic_error("attempt to use an object that has been removed");
}

}  // namespace kettle
