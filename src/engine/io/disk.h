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

    // Whether the file could be opened for writing, as far as that can be told without writing anything:
    // the game asks it on its own thread, where making a file would cost a large part of a millisecond.
    [[nodiscard]] virtual bool canWrite(const std::string& path) const = 0;
    // Replaces the file's content, and returns once that is on the disk.
    [[nodiscard]] virtual bool writeThrough(const std::string& path, std::string_view content) const = 0;
    [[nodiscard]] virtual bool rename(const std::string& from, const std::string& to) const = 0;
    // Puts the names in the folder on the disk.
    [[nodiscard]] virtual bool syncFolder(const std::string& path) const = 0;
    virtual void remove(const std::string& path) const = 0;

    [[nodiscard]] virtual std::optional<std::string> read(const std::string& path) const = 0;
};

// The machine's own. It has no state, and serves every thread.
const Disk& systemDisk();

}  // namespace kettle
