#pragma once

#include <optional>

#include "frame/console.h"

namespace kettle {

struct RuntimeError;

// Keeps run-time errors from ending the game, and reports them to analytics. A debug build also shows them on
// the console, and gives up suppressing them after the tenth.
class ErrorHandler {
public:
    explicit ErrorHandler(Frame& frame);

    // Puts the handler on, or takes it off. The first call starts the console.
    void handleErrors(bool remove = false);

    std::optional<Console> console;

private:
    bool handle(const RuntimeError& error);

    Frame& frame_;
    Owner owner_;
    int countdown_ = 9;
};

}  // namespace kettle
