#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/signal.h"

namespace kettle {

struct Alert {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
};

// The system's alerts. The app goes on behind them; of several, the newest is the one on screen.
class Alerts {
public:
    // The button pressed, from 1; nothing when the system dismissed the alert.
    using Answer = std::function<void(std::optional<int> button)>;

    // The alert stays until it is answered. The answer is told only while the owner lives.
    void show(Owner& owner, Alert alert, Answer onAnswer);
    void show(Alert alert);

    // For the platform, which draws the open alert and answers it. False when there is no such button.
    [[nodiscard]] const Alert* open() const;
    bool answer(std::optional<int> button);

    // Another alert, or none, is on screen now.
    Signal<void()> changed;
    // After an alert's own listener has had the answer.
    Signal<void()> closed;

private:
    struct Entry {
        Alert alert;
        Handle<Owner> owner;
        Answer onAnswer;
    };

    std::vector<Entry> stack_;
};

}  // namespace kettle
