#include "engine/io/disk.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

namespace kettle {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kReadWrite = 0666;
constexpr int kWriting = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC;

bool writeAll(int file, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(file, content.data(), content.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

class SystemDisk final : public Disk {
public:
    // A file can be made in a folder that takes new names, on a disk that takes writes, and replaced unless
    // it is a folder itself.
    [[nodiscard]] bool canWrite(const std::string& path) const override {
        std::error_code error;
        const std::string folder = fs::path(path).parent_path();
        return ::access(folder.c_str(), W_OK | X_OK) == 0 && !fs::is_directory(path, error);
    }

    [[nodiscard]] bool writeThrough(const std::string& path, std::string_view content) const override {
        const int file = ::open(path.c_str(), kWriting | O_TRUNC, kReadWrite);
        if (file < 0) return false;
        // The content and the size, which is all that a reader needs of the file's record.
        const bool stored = writeAll(file, content) && ::fdatasync(file) == 0;
        return ::close(file) == 0 && stored;
    }

    [[nodiscard]] bool rename(const std::string& from, const std::string& to) const override {
        return std::rename(from.c_str(), to.c_str()) == 0;
    }

    [[nodiscard]] bool syncFolder(const std::string& path) const override {
        const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0) return false;
        const bool synced = ::fsync(folder) == 0;
        return ::close(folder) == 0 && synced;
    }

    void remove(const std::string& path) const override { ::unlink(path.c_str()); }

    [[nodiscard]] std::optional<std::string> read(const std::string& path) const override {
        std::error_code error;
        const std::uintmax_t size = fs::file_size(path, error);
        if (error) return std::nullopt;
        std::string content(size, '\0');
        if (!std::ifstream(path, std::ios::binary).read(content.data(), std::ssize(content)))
            return std::nullopt;
        return content;
    }
};

}  // namespace

const Disk& systemDisk() {
    static const SystemDisk disk;
    return disk;
}

}  // namespace kettle
