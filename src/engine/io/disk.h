#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kettle {

// The steps of a save as the system takes them; each answers whether it succeeded. A test stands in for the
// disk to fail any step, or to cut the power before it.
class Disk {
public:
    Disk() = default;
    Disk(const Disk&) = delete;
    Disk& operator=(const Disk&) = delete;
    virtual ~Disk() = default;

    // Whether a file could be saved under that name, as far as that can be told without writing anything:
    // the game asks it on its own thread, where making a file would cost a large part of a millisecond.
    [[nodiscard]] virtual bool canWrite(const std::string& path) const = 0;

    enum class Made {
        Written,  // the new file holds the content, on the disk
        Taken,    // something is there already, and is left as it is
        Failed,   // and nothing of it is left
        Left,     // failed, and what it made could not be removed: it is still at the name
    };
    // Makes a new file that holds the content, and returns once that is on the disk; when it fails, it
    // removes what it made. Nothing that sits at the name, such as a pipe that nobody writes to, can make
    // it wait.
    [[nodiscard]] virtual Made create(const std::string& path, std::string_view content) const = 0;
    [[nodiscard]] virtual bool rename(const std::string& from, const std::string& to) const = 0;
    // Puts the names in the folder on the disk; those of other folders may still be on their way.
    [[nodiscard]] virtual bool syncFolder(const std::string& path) const = 0;
    // A file that is not there counts as removed.
    [[nodiscard]] virtual bool remove(const std::string& path) const = 0;

    // All of what one file held, whatever takes its name meanwhile.
    [[nodiscard]] virtual std::optional<std::string> read(const std::string& path) const = 0;
};

// The machine's own. It has no state, and serves every thread.
const Disk& systemDisk();

}  // namespace kettle
