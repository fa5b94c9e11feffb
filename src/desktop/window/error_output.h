#pragma once

#include <mutex>
#include <string_view>

namespace kettle::desktop {

// The program's standard error, which must never hold the game nor end it. Where it is a pipe or a socket,
// its reader may have stopped reading (a launcher's log that nobody reads) or gone (a terminal closed under a
// pipeline). There, nothing in the process waits to write to it, the libraries' own messages included: a
// line that does not fit is dropped, and the next that fits says how many were. A reader that has gone
// makes a write fail rather than end the program. A terminal or a file is written as ever.
class ErrorOutput {
public:
    // Takes standard error over for the whole process, before the libraries write to it. One at a time.
    ErrorOutput();

    // A line of the log, from any thread.
    void write(std::string_view line);

private:
    std::mutex mutex_;
    bool socket_ = false;
    int dropped_ = 0;
    bool cut_ = false;
};

}  // namespace kettle::desktop
