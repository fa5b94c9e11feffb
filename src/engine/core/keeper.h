#pragma once

#include <memory>
#include <vector>

#include "engine/core/task.h"

namespace kettle {

class Owner;

// Holds every task, and every removed node, until the end of the frame: the one point at which memory goes.
class Keeper {
public:
    Keeper();
    ~Keeper();

    void keep(std::shared_ptr<Task> task) { tasks_.push_back(std::move(task)); }
    void bury(std::unique_ptr<Owner> removed);
    void sweep();
    void endAll();

    [[nodiscard]] int count(Task::Kind kind) const;

private:
    std::vector<std::shared_ptr<Task>> tasks_;
    std::vector<std::unique_ptr<Owner>> removed_;
};

}  // namespace kettle
