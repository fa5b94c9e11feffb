#pragma once

#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace kettle {

struct Frame;

// A module's debug log. It prints only while the setting `debug` is on.
class Logger {
public:
    enum class Form {
        Seconds,          // TAG (1700000000): text
        ColonAndSeconds,  // TAG: (1700000000): text
        Plain,            // TAG: text
    };

    Logger(const Frame& frame, std::string tag, Form form = Form::Seconds);

    [[nodiscard]] bool enabled() const;
    void operator()(std::string_view text, SourcePlace place = SourcePlace::here()) const;

private:
    const Frame& frame_;
    std::string tag_;
    Form form_;
};

// The start of a printed line that says where it was printed from.
std::string sourcePrefix(const SourcePlace& place);

}  // namespace kettle
