#pragma once

#include <optional>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/owner.h"

namespace kettle {

class Group;
struct Frame;

// Lines of text over everything else, the newest at the bottom of the screen.
class Console {
public:
    struct Options {
        std::optional<float> height;  // lines that are pushed higher than this go
        std::optional<Color> font_color;
        std::optional<float> font_size;
        std::optional<bool> terminal;  // every line goes to the log too
    };

    explicit Console(const Frame& frame);

    // Afresh, with no lines. Until then, and after `stop`, nothing is printed.
    void start(const Options& options);
    void stop();
    [[nodiscard]] bool enabled() const { return static_cast<bool>(group_); }

    void print(const std::string& text, std::optional<Color> color = {});
    // Prints what is known about the device.
    void info();

private:
    const Frame& frame_;
    Box area_;
    float console_height_;
    Color font_color_{0, 1, 0};
    float font_size_ = 8;
    bool terminal_ = false;
    Handle<Group> group_;
    float nextY_ = 0;
};

}  // namespace kettle
