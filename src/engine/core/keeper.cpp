#include "engine/core/keeper.h"

#include <algorithm>

#include "engine/core/owner.h"

namespace kettle {

Keeper::Keeper() = default;
Keeper::~Keeper() = default;

void Keeper::bury(std::unique_ptr<Owner> removed) {
    removed_.push_back(std::move(removed));
}

// Destructors may remove further nodes and start or end tasks, so both lists are whole while they run.
void Keeper::sweep() {
    while (!removed_.empty()) std::exchange(removed_, {}).clear();

    std::vector<std::shared_ptr<Task>> ended;
    for (auto& task : tasks_) {
        if (task->ended()) ended.push_back(std::move(task));
    }
    std::erase(tasks_, nullptr);
}

void Keeper::endAll() {
    for (const auto& task : tasks_) task->end();
}

int Keeper::count(Task::Kind kind) const {
    return static_cast<int>(std::ranges::count_if(
        tasks_, [kind](const auto& task) { return task->kind() == kind && !task->ended(); }));
}

}  // namespace kettle
