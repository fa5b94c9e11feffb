/*
 * Keeps open alerts on a stack: `show` pushes, `open` gives the top one, and `answer` takes it off
 * and tells its listener.
 */
#include "engine/native/alerts.h"

namespace kettle {

void Alerts::show(Owner& owner, Alert alert, Answer onAnswer) {
    stack_.push_back({std::move(alert), owner, std::move(onAnswer)});
    changed.emit();
}

void Alerts::show(Alert alert) {
    stack_.push_back({.alert = std::move(alert)});
    changed.emit();
}

const Alert* Alerts::open() const {
    return stack_.empty() ? nullptr : &stack_.back().alert;
}

bool Alerts::answer(std::optional<int> button) {
    if (stack_.empty() || (button && (*button < 1 || *button > std::ssize(open()->buttons)))) return false;
    // Taken off before anyone is told, so that a listener can show another alert without
    // disturbing this one.
    const Entry entry = std::move(stack_.back());
    stack_.pop_back();
    changed.emit();
    if (entry.owner && entry.onAnswer) guarded(entry.owner->engine(), [&] { entry.onAnswer(button); });
    closed.emit();
    return true;
}

}  // namespace kettle
