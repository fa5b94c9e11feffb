/*
 * Puts tag, time stamp and text together and prints them through the engine's log with the
 * caller's place, which sourcePrefix can turn into text. The debug setting is read at each call,
 * so a change also reaches loggers that already exist.
 */
#include "frame/logger.h"

#include <fmt/core.h>

#include "engine/time/clock.h"
#include "frame/frame.h"

namespace kettle {
namespace {

// The last three segments of a path, each with its slash; the whole of a shorter path.
std::string_view tailOf(std::string_view path) {
    std::size_t start = path.size();
    for (int segment = 0; segment < 3; ++segment) {
        // Steps left from slash to slash: "/a/b/c/d.cpp" gives "/b/c/d.cpp". The test for 0 keeps
        // start - 1 from wrapping round and searching the whole path again.
        start = start == 0 ? std::string_view::npos : path.rfind('/', start - 1);
        if (start == std::string_view::npos) return path;
    }
    return path.substr(start);
}

}  // namespace

// Keeps a reference, so the frame must outlive the logger.
Logger::Logger(const Frame& frame, std::string tag, Form form)
    : frame_(frame), tag_(std::move(tag)), form_(form) {}

bool Logger::enabled() const {
    return frame_.nilopa_settings.debug;
}

void Logger::operator()(std::string_view text, SourcePlace place) const {
    if (!enabled()) return;
    const std::string stamp = form_ == Form::Plain
                                  ? ""
                                  : fmt::format("{} ({})", form_ == Form::ColonAndSeconds ? ":" : "",
                                                frame_.engine.clock().epochSeconds());
    frame_.engine.log().print(fmt::format("{}{}: {}", tag_, stamp, text), place);
}

std::string sourcePrefix(const SourcePlace& place) {
    const std::string_view function = place.function;
    // Inside a lambda the function's name is just "operator()", which tells a reader nothing.
    const bool anonymous = function.empty() || function == "operator()";
    return fmt::format("@..{} [{}]{}: \t", tailOf(place.file), place.line,
                       anonymous ? "" : fmt::format(" ({})", function));
}

}  // namespace kettle
