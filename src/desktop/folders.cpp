/*
 * Finds the folders that the program reads and writes, and makes those that are missing.
 */
#include "desktop/folders.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <SDL.h>

namespace kettle::desktop {

namespace fs = std::filesystem;

std::string programFolder() {
    // SDL's path ends with a separator, so the parent of "/opt/game/" is "/opt/game". SDL
    // allocates the string, and SDL_free has to release it.
    const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
    return base ? fs::path(base.get()).parent_path().string() : ".";
}

std::string resourceFolder() {
    return programFolder() + "/resources";
}

std::string defaultDataFolder() {
    const auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value != nullptr ? value : "");
    };
    const std::string shared = variable("XDG_DATA_HOME");
    // With XDG_DATA_HOME unset or empty and HOME at "/home/me", this gives
    // "/home/me/.local/share/kettle-tots".
    return (shared.empty() ? variable("HOME") + "/.local/share" : shared) + "/kettle-tots";
}

void requireFolder(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error) throw std::runtime_error("cannot make the data folder " + path + ": " + error.message());
}

TemporaryFolder::TemporaryFolder() : path_(fs::temp_directory_path() / "kettle-tots-XXXXXX") {
    // mkdtemp writes the chosen name over the X's in place, so path_ then names the real folder.
    if (mkdtemp(path_.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
}

TemporaryFolder::~TemporaryFolder() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

}  // namespace kettle::desktop
