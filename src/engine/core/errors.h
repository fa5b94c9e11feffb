#pragma once

#include <string>

#include "engine/core/signal.h"

namespace kettle {

struct RuntimeError {
    std::string errorMessage;
    std::string stackTrace;
};

// Where everything that goes wrong ends up, so that nothing has to be fatal.
class Errors {
public:
    explicit Errors(Engine& engine) : engine_(engine) {}

    // A failure that the engine has already absorbed, such as a picture that cannot be loaded.
    void report(const std::string& message);
    // An exception that left a callback. Unless a listener suppresses it, it is shown in an alert.
    void raise(const RuntimeError& error);

    // The unhandled-error event; a listener answers true to suppress the error.
    Signal<bool(const RuntimeError&)> unhandled;
    // Hears every failure of either kind, suppressed or not.
    Signal<void(const std::string&)> noticed;

private:
    Engine& engine_;
    bool raising_ = false;
};

}  // namespace kettle
