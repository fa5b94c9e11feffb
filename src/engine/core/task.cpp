/*
 * Passes handle calls on to a task that is still running; otherwise `get` gives null.
 */
#include "engine/core/task.h"

namespace kettle {

void TaskHandle::cancel() const {
    if (auto* task = get<Task>()) task->cancel();
}

void TaskHandle::pause() const {
    if (auto* task = get<Task>()) task->setPaused(true);
}

void TaskHandle::resume() const {
    if (auto* task = get<Task>()) task->setPaused(false);
}

}  // namespace kettle
