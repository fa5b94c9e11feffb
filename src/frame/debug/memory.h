#pragma once

#include <cstddef>
#include <string>

#include "engine/core/owner.h"

namespace kettle {
class Group;
struct Frame;
}  // namespace kettle

namespace kettle::debug {

// Bytes of the process's heap that are in use.
std::size_t heapInUse();

// Prints and shows how much memory the app takes, and the most that it has been seen to take.
class MemoryTools {
public:
    explicit MemoryTools(Frame& frame);

    // Prints one line, and answers it.
    std::string memUsage(const std::string& prefix = "");
    // Prints that line in every step.
    void monitorMem(bool stop = false);
    // Shows the figures and the frame rate along the top of the screen.
    void displayMemUsage(bool stop = false);

private:
    void measure();

    Frame& frame_;
    Engine& engine_;
    Owner monitor_;
    Handle<Group> overlay_;
    // Megabytes.
    double heap_ = 0;
    double heapHigh_ = 0;
    double texture_ = 0;
    double textureHigh_ = 0;
};

}  // namespace kettle::debug
