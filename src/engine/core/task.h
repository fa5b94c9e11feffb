#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kettle {

using Callback = std::function<void()>;

// Something that goes on until it is ended. The engine keeps every task in memory until the end of the
// frame in which it ends, so a callback may end its own task; everyone else holds it weakly.
class Task {
public:
    enum class Kind { Timer, Tween, Listener, Body, Joint, Playback, Request };

    explicit Task(Kind kind) : kind_(kind) {}
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    virtual ~Task() = default;

    [[nodiscard]] Kind kind() const { return kind_; }
    [[nodiscard]] bool ended() const { return ended_; }

    // Ends it without a word to its callbacks, as when its owner goes.
    void end() {
        if (!std::exchange(ended_, true)) onEnd();
    }
    // Ends it on purpose; a task may report that.
    virtual void cancel() { end(); }
    virtual void setPaused(bool /*paused*/) {}

    std::string tag;

protected:
    virtual void onEnd() {}

private:
    Kind kind_;
    bool ended_ = false;
};

// The task, unless it has ended.
template <class T>
std::shared_ptr<T> running(const std::weak_ptr<T>& task) {
    auto held = task.lock();
    return held && !held->ended() ? held : nullptr;
}

// Tasks in the order of their start. Ended ones drop out by themselves.
template <class T>
class TaskList {
public:
    void add(std::weak_ptr<T> task) {
        if (tasks_.size() == tasks_.capacity()) prune();
        tasks_.push_back(std::move(task));
    }

    // A copy to walk over while callbacks start and end tasks; check `ended` before each use.
    std::vector<std::shared_ptr<T>> snapshot() {
        prune();
        std::vector<std::shared_ptr<T>> result;
        result.reserve(tasks_.size());
        for (const auto& task : tasks_) result.push_back(task.lock());
        return result;
    }

    void endAll() {
        for (const auto& task : snapshot()) task->end();
    }

private:
    void prune() {
        std::erase_if(tasks_, [](const std::weak_ptr<T>& task) { return !running(task); });
    }

    std::vector<std::weak_ptr<T>> tasks_;
};

// A weak handle to a task. An empty one, or one whose task has ended, is false and ignores every call.
// Dropping or overwriting a handle leaves its task running.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<Task> task) : task_(std::move(task)) {}

    explicit operator bool() const { return running(task_) != nullptr; }

    void cancel() const;
    void pause() const;
    void resume() const;

protected:
    template <class T>
    [[nodiscard]] T* get() const {
        return static_cast<T*>(running(task_).get());
    }

private:
    std::weak_ptr<Task> task_;
};

using Listener = TaskHandle;

}  // namespace kettle
