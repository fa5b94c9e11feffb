/*
 * Listens for unhandled errors while it is on, passes each to `logEvent`, and answers whether the
 * error is to be suppressed.
 */
#include "frame/utils/error_handler.h"

#include <fmt/core.h>

#include "engine/core/errors.h"
#include "engine/io/json.h"
#include "frame/frame.h"

namespace kettle {

ErrorHandler::ErrorHandler(Frame& frame) : frame_(frame), owner_(frame.engine) {}

void ErrorHandler::handleErrors(bool remove) {
    if (!console) console.emplace(frame_).start({.font_size = 6});
    // Drops the connection of an earlier call, so calling twice does not report each error twice.
    owner_.endTasks();
    if (remove) return;
    frame_.engine.errors().unhandled.connect(owner_,
                                             [this](const RuntimeError& error) { return handle(error); });
}

bool ErrorHandler::handle(const RuntimeError& error) {
    frame_.utils.logEvent("errors", "errorMessage: " + error.errorMessage, "stackTrace: " + error.stackTrace);
    if (!frame_.nilopa_settings.debug) return true;

    const std::string heading = fmt::format("-- RUNTIME ERROR ( {} ) {}", countdown_, std::string(43, '-'));
    for (const std::string& line : {heading, error.errorMessage, error.stackTrace, std::string(63, '-')}) {
        if (console) console->print(line, Color{1, 0, 0});
    }
    // The count starts at 9, so the first ten errors show 9 down to 0 and are suppressed. The
    // eleventh shows -1 and is let through, as are those after it.
    if (countdown_ < 0) return false;
    --countdown_;
    return true;
}

}  // namespace kettle
