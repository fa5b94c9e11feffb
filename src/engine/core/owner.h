#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/task.h"
#include "engine/input/events.h"
#include "engine/io/json_fwd.h"
#include "engine/time/timer.h"
#include "engine/time/tween.h"

namespace kettle {

class Engine;
class Node;
class Random;

// Anything that starts timers, tweens, listeners, sounds or requests. They all end with it, so a callback
// may capture its owner's `this`. Nodes are owners; any other class derives from this one or holds one.
class Owner {
public:
    explicit Owner(Engine& engine) : engine_(engine) {}
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;
    virtual ~Owner();

    [[nodiscard]] Engine& engine() const { return engine_; }
    [[nodiscard]] Random& random() const;
    // False once a node has been removed. What it starts from then on ends at once.
    [[nodiscard]] bool alive() const { return life_ != nullptr; }

    Timer after(Duration delay, Callback action);
    // Without a count it repeats for ever.
    Timer every(Duration interval, Callback action, std::optional<int> count = {});
    // Only the timers with that tag, when one is given.
    void cancelTimers(std::optional<std::string_view> tag = {});

    // Ends with this owner or with the target, whichever goes first.
    Tween tween(Node& target, const TweenParams& params);

    // Like a tween, these end with the owner or with the target. A handler answers true to consume the event.
    Listener onTouch(Node& target, TouchHandler handler);
    Listener onTap(Node& target, TouchHandler handler);

    // App-wide listeners. Touches and taps come here when no node has consumed them.
    Listener onScreenTouch(TouchHandler handler);
    Listener onScreenTap(TouchHandler handler);
    Listener onKey(KeyHandler handler);
    Listener onSystem(std::function<void(SystemEvent)> handler);
    Listener onFrame(Callback handler);
    Listener onEvent(std::string_view name, std::function<void(const Json&)> handler);

    // Pauses or resumes its timers, tweens and sounds, and the tweens of others that move it.
    void setTasksPaused(bool paused);
    // The same, but leaves its sounds alone.
    void setTimersAndTweensPaused(bool paused);
    // Ends everything that it has started so far; it may start more.
    void endTasks() { tasks_.endAll(); }

    // For the engine's services: makes a task that ends with this owner.
    template <class T, class... Args>
    std::shared_ptr<T> start(Args&&... args) {
        auto task = std::make_shared<T>(std::forward<Args>(args)...);
        keep(task);
        adopt(task);
        return task;
    }
    // Makes a running task end with this owner as well.
    void adopt(const std::shared_ptr<Task>& task);

protected:
    // Ends its tasks and turns its handles stale.
    void die();
    std::vector<std::shared_ptr<Task>> tasks(Task::Kind kind, std::optional<std::string_view> tag = {});

private:
    template <class>
    friend class Handle;

    void keep(std::shared_ptr<Task> task);

    Engine& engine_;
    std::shared_ptr<const bool> life_ = std::make_shared<const bool>();
    TaskList<Task> tasks_;
};

[[noreturn]] void throwStaleHandle();

// A weak handle to a node or another owner, for whoever may outlive it. Following a stale one throws.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T& target) : target_(&target), life_(static_cast<const Owner&>(target).life_) {}

    [[nodiscard]] T* get() const { return life_.expired() ? nullptr : target_; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (life_.expired()) throwStaleHandle();
        return *target_;
    }

    // Removes the node, if it is still there.
    void remove() const {
        if (T* target = get()) target->remove();
    }

private:
    T* target_ = nullptr;
    std::weak_ptr<const bool> life_;
};

}  // namespace kettle
