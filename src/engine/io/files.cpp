/*
 * Turns names relative to one of two directories into paths, and answers for the files there from
 * the queue of saves first and the disk second, since a save or removal may not have reached the
 * disk yet. `write`, `store` and `remove` check what they can on the caller's thread and hand the
 * rest to the queue, which also keeps the names of failures. `makeFolder` works on the disk at
 * once.
 */
#include "engine/io/files.h"

#include <algorithm>
#include <filesystem>

#include <sys/stat.h>

#include "engine/io/ascii.h"
#include "engine/io/save_queue.h"

namespace kettle {
namespace {

namespace fs = std::filesystem;

// Leaves room within the file systems' 255 bytes for what a draft adds to a name.
constexpr std::size_t kMaxNameLength = 200;

// Compares whole path components: "a..b" passes, while "a/../b" is refused although it would end
// up inside. An empty name is refused, since joining it would give the directory itself.
bool staysInside(std::string_view name) {
    if (name.empty() || std::ranges::any_of(name, ascii::isControl)) return false;
    const fs::path path(name);
    return path.is_relative() && std::find(path.begin(), path.end(), "..") == path.end();
}

}  // namespace

bool isPlainFileName(std::string_view name) {
    return !name.empty() && name.size() <= kMaxNameLength && name.front() != '.' &&
           name.find_first_of("/\\") == std::string_view::npos &&
           std::ranges::none_of(name, ascii::isControl);
}

// The queue is built from `documents_`, as the parameter has been moved from by then; this relies
// on `documents_` being declared before `saves_`.
Files::Files(std::string resources, std::string documents, const Disk& disk, const Threads& threads)
    : resources_(std::move(resources)),
      documents_(std::move(documents)),
      disk_(disk),
      saves_(std::make_unique<SaveQueue>(disk, threads, documents_)) {}

Files::~Files() = default;

std::optional<std::string> Files::pathFor(std::string_view name, Directory directory) const {
    if (!staysInside(name)) return std::nullopt;
    return (fs::path(directory == Directory::Resources ? resources_ : documents_) / name).string();
}

bool Files::exists(std::string_view name, Directory directory) const {
    const auto path = pathFor(name, directory);
    std::error_code error;
    if (!path) return false;
    // Three answers: nothing when the disk is to decide, a null pointer for a file that is being
    // removed, else the content on its way.
    if (const auto seen = saves_->seenAt(*path)) return *seen != nullptr;
    return fs::exists(*path, error);
}

std::optional<std::string> Files::read(std::string_view name, Directory directory) const {
    const auto path = pathFor(name, directory);
    if (!path) return std::nullopt;
    if (const auto seen = saves_->seenAt(*path)) return *seen ? std::optional(**seen) : std::nullopt;
    return disk_.read(*path);
}

std::optional<Files::FileStamp> Files::stamp(std::string_view name, Directory directory) const {
    const auto path = pathFor(name, directory);
    struct stat status {};
    if (!path || saves_->seenAt(*path) || ::stat(path->c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    constexpr std::int64_t kNsPerSecond = 1'000'000'000;
    return FileStamp{.device = status.st_dev,
                     .inode = status.st_ino,
                     .size = status.st_size,
                     .modifiedNs = status.st_mtim.tv_sec * kNsPerSecond + status.st_mtim.tv_nsec,
                     .changedNs = status.st_ctim.tv_sec * kNsPerSecond + status.st_ctim.tv_nsec};
}

// A save that cannot begin is reported like one that fails on the way.
std::optional<std::string> Files::writablePath(std::string_view name) const {
    // Not the draft's: whatever sits at a draft's name, a save steps past it.
    auto path = pathFor(name, Directory::Documents);
    if (path && disk_.canWrite(*path)) return path;
    // Reached also when `pathFor` refused the name, so the failure is listed under the name as the
    // caller gave it.
    saves_->fail(std::string(name));
    return std::nullopt;
}

bool Files::write(std::string_view name, std::string_view content) const {
    const auto path = writablePath(name);
    if (!path) return false;
    saves_->add({.name = std::string(name),
                 .path = *path,
                 .content = std::make_shared<const std::string>(content),
                 .kind = SaveQueue::Kind::State});
    return true;
}

Files::Saving Files::store(std::string_view name, std::string content) const {
    const auto path = writablePath(name);
    if (!path) return {};
    SaveQueue::Save save{.name = std::string(name),
                         .path = *path,
                         .content = std::make_shared<const std::string>(std::move(content)),
                         .kind = SaveQueue::Kind::Fetched};
    // The future is taken before the save moves into the queue, as the promise goes with it.
    Saving saving = save.waiting.emplace_back().get_future().share();
    saves_->add(std::move(save));
    return saving;
}

bool Files::remove(std::string_view name) const {
    const auto path = pathFor(name, Directory::Documents);
    std::error_code error;
    // `exists` counts saves under way, so a file just written can be removed before it reaches the
    // disk, and a second removal is refused while the first is pending.
    if (!path || !exists(name) || fs::is_directory(*path, error)) return false;
    saves_->add({.name = std::string(name), .path = *path});
    return true;
}

bool Files::makeFolder(std::string_view name) const {
    const auto path = pathFor(name, Directory::Documents);
    if (!path || saves_->busyWith(*path)) return false;
    std::error_code error;
    fs::create_directories(*path, error);
    // `create_directories` returns false for a folder that is there already, so its result can't
    // serve as the answer.
    return fs::is_directory(*path, error);
}

bool Files::settle(Saves which, Duration longest) const {
    return saves_->settle(which == Saves::OfState ? std::optional(SaveQueue::Kind::State) : std::nullopt,
                          longest);
}

std::vector<std::string> Files::failedSaves() const {
    return saves_->takeFailed();
}

}  // namespace kettle
