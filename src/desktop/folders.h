#pragma once

#include <string>

namespace kettle::desktop {

// Where the running program lies, without a slash at the end.
std::string programFolder();
// The folder "resources" beside the program.
std::string resourceFolder();
// The game's place in the user's data folder.
std::string defaultDataFolder();
// Makes the folder when it is missing. Throws std::runtime_error when that cannot be done.
void requireFolder(const std::string& path);

// A new empty folder that goes, with all that is in it, when this does.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    [[nodiscard]] const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace kettle::desktop
