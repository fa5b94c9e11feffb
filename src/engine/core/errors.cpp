#include "engine/core/errors.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/native/alerts.h"

namespace kettle {

void Errors::report(const std::string& message) {
    engine_.log().write("ERROR: " + message);
    noticed.emit(message);
}

void Errors::raise(const RuntimeError& error) {
    report(error.errorMessage);
    // A handler that fails itself is not asked about its own failure.
    if (std::exchange(raising_, true)) return;
    if (!unhandled.emit(error)) {
        engine_.alerts().show({.title = "Runtime error", .message = error.errorMessage, .buttons = {"OK"}});
    }
    raising_ = false;
}

void guarded(Engine& engine, const Callback& callback) {
    try {
        if (callback) callback();
    } catch (const std::exception& exception) {
        // The stack is unwound by now; the phase of the step is what remains of the way there.
        engine.errors().raise({exception.what(), "in " + std::string(engine.phase())});
    }
}

}  // namespace kettle
