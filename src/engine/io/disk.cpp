#include "engine/io/disk.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kettle {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kReadWrite = 0666;
// Only a new file is made, so that whatever sits at the name is left alone, and an open never waits for a
// writer, as it would at a pipe.
constexpr int kCreating = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
constexpr int kReading = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
constexpr std::size_t kReadPiece = 64 * 1024;

// Closes the file as it goes.
class OpenFile {
public:
    explicit OpenFile(int file) : file_(file) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (file_ >= 0) ::close(file_);
    }

    [[nodiscard]] int get() const { return file_; }
    [[nodiscard]] bool close() { return ::close(std::exchange(file_, -1)) == 0; }

private:
    int file_;
};

bool writeAll(int file, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(file, content.data(), content.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// To the end of what the open file holds.
std::optional<std::string> readAll(int file, std::size_t expected) {
    std::string content;
    content.reserve(expected);
    std::array<char, kReadPiece> piece{};
    while (true) {
        const ssize_t got = ::read(file, piece.data(), piece.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) return content;
        content.append(piece.data(), static_cast<std::size_t>(got));
    }
}

class SystemDisk final : public Disk {
public:
    // A file can be made in a folder that takes new names, on a disk that takes writes, and put in the
    // place of the one there unless that is a folder.
    [[nodiscard]] bool canWrite(const std::string& path) const override {
        std::error_code error;
        const std::string folder = fs::path(path).parent_path();
        return ::access(folder.c_str(), W_OK | X_OK) == 0 && !fs::is_directory(path, error);
    }

    [[nodiscard]] Made create(const std::string& path, std::string_view content) const override {
        OpenFile file(::open(path.c_str(), kCreating, kReadWrite));
        if (file.get() < 0) return errno == EEXIST ? Made::Taken : Made::Failed;
        // The content and the size, which is all that a reader needs of the file's record.
        const bool stored = writeAll(file.get(), content) && ::fdatasync(file.get()) == 0;
        if (file.close() && stored) return Made::Written;
        // It is this save's own, and holds part of the content at the most.
        return ::unlink(path.c_str()) == 0 || errno == ENOENT ? Made::Failed : Made::Left;
    }

    [[nodiscard]] bool rename(const std::string& from, const std::string& to) const override {
        return std::rename(from.c_str(), to.c_str()) == 0;
    }

    [[nodiscard]] bool syncFolder(const std::string& path) const override {
        OpenFile folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.get() < 0) return false;
        const bool synced = ::fsync(folder.get()) == 0;
        return folder.close() && synced;
    }

    [[nodiscard]] bool remove(const std::string& path) const override {
        return ::unlink(path.c_str()) == 0 || errno == ENOENT;
    }

    // Opened once: a save that puts another file in its place meanwhile leaves this one whole.
    [[nodiscard]] std::optional<std::string> read(const std::string& path) const override {
        const OpenFile file(::open(path.c_str(), kReading));
        struct stat status {};
        if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
            return std::nullopt;
        return readAll(file.get(), static_cast<std::size_t>(status.st_size));
    }
};

}  // namespace

const Disk& systemDisk() {
    static const SystemDisk disk;
    return disk;
}

}  // namespace kettle
