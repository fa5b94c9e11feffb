#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kettle {

// Where in the code a call stands. As a default argument, `here()` is the caller's place.
struct SourcePlace {
    const char* file;
    int line;
    const char* function;

    static constexpr SourcePlace here(const char* file = __builtin_FILE(), int line = __builtin_LINE(),
                                      const char* function = __builtin_FUNCTION()) {
        return {file, line, function};
    }
};

// The app's log, a line at a time.
class Log {
public:
    using Sink = std::function<void(std::string_view line)>;

    explicit Log(Sink sink) : sink_(std::move(sink)) {}

    void print(std::string_view text, SourcePlace place = SourcePlace::here()) const {
        write(prefix ? prefix(place).append(text) : std::string(text));
    }
    // Without the prefix.
    void write(std::string_view line) const { sink_(line); }

    // When set, makes the start of every printed line.
    std::function<std::string(const SourcePlace&)> prefix;

private:
    Sink sink_;
};

}  // namespace kettle
