#include "engine/io/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

#include "engine/io/ascii.h"

namespace kettle {
namespace {

namespace fs = std::filesystem;

// Leaves room within the file systems' 255 bytes for what a draft adds to a name.
constexpr std::size_t kMaxNameLength = 200;

bool staysInside(std::string_view name) {
    if (name.empty() || std::ranges::any_of(name, ascii::isControl)) return false;
    const fs::path path(name);
    return path.is_relative() && std::find(path.begin(), path.end(), "..") == path.end();
}

// Hidden, so that no plain file name is a draft's; always the same, so that crashes leave at most one behind.
fs::path draftOf(fs::path path) {
    return path.replace_filename("." + path.filename().string() + ".tmp");
}

bool writeAll(int file, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(file, content.data(), content.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// True once the system holds the content.
bool store(const fs::path& path, std::string_view content) {
    constexpr mode_t kReadWrite = 0666;
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, kReadWrite);
    if (file < 0) return false;
    const bool stored = writeAll(file, content);
    return ::close(file) == 0 && stored;
}

// The file's content, and its name in the folder.
void sync(const fs::path& path) {
    for (const fs::path& part : {path, path.parent_path()}) {
        const int file = ::open(part.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (file < 0) continue;
        ::fsync(file);
        ::close(file);
    }
}

}  // namespace

bool isPlainFileName(std::string_view name) {
    return !name.empty() && name.size() <= kMaxNameLength && name.front() != '.' &&
           name.find_first_of("/\\") == std::string_view::npos &&
           std::ranges::none_of(name, ascii::isControl);
}

Files::Files(std::string resources, std::string documents)
    : resources_(std::move(resources)), documents_(std::move(documents)) {}

std::optional<std::string> Files::pathFor(std::string_view name, Directory directory) const {
    if (!staysInside(name)) return std::nullopt;
    return (fs::path(directory == Directory::Resources ? resources_ : documents_) / name).string();
}

bool Files::exists(std::string_view name, Directory directory) const {
    const auto path = pathFor(name, directory);
    std::error_code error;
    return path && fs::exists(*path, error);
}

std::optional<std::string> Files::read(std::string_view name, Directory directory) const {
    const auto path = pathFor(name, directory);
    if (!path) return std::nullopt;
    std::error_code error;
    const std::uintmax_t size = fs::file_size(*path, error);
    if (error) return std::nullopt;
    std::string content(size, '\0');
    if (!std::ifstream(*path, std::ios::binary).read(content.data(), std::ssize(content)))
        return std::nullopt;
    return content;
}

bool Files::write(std::string_view name, std::string_view content) const {
    const auto path = pathFor(name, Directory::Documents);
    if (!path) return false;
    const fs::path draft = draftOf(*path);
    if (store(draft, content) && std::rename(draft.c_str(), path->c_str()) == 0) {
        syncs_.start([path = *path] { sync(path); });
        return true;
    }
    ::unlink(draft.c_str());
    return false;
}

bool Files::remove(std::string_view name) const {
    const auto path = pathFor(name, Directory::Documents);
    std::error_code error;
    return path && fs::remove(*path, error);
}

bool Files::makeFolder(std::string_view name) const {
    const auto path = pathFor(name, Directory::Documents);
    if (!path) return false;
    std::error_code error;
    fs::create_directories(*path, error);
    return fs::is_directory(*path, error);
}

}  // namespace kettle
