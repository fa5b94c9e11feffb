#include "engine/io/files.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include <sys/stat.h>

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
std::string draftOf(const std::string& path) {
    return fs::path(path).replace_filename("." + fs::path(path).filename().string() + ".tmp");
}

// The content is on the disk before the name changes, so that a power cut finds the old content or the new
// under it; the folder's sync then keeps the new.
bool save(const Disk& disk, const std::string& path, std::string_view content) {
    const std::string draft = draftOf(path);
    if (disk.writeThrough(draft, content) && disk.rename(draft, path))
        return disk.syncFolder(fs::path(path).parent_path());
    disk.remove(draft);
    return false;
}

bool erase(const Disk& disk, const std::string& path) {
    disk.remove(path);
    return disk.syncFolder(fs::path(path).parent_path());
}

}  // namespace

struct Files::Save {
    std::string name;
    std::string path;
    std::shared_ptr<const std::string> content;  // none for a removal
    bool seenAtOnce = true;                      // readers find it from the moment it is asked for
    std::vector<std::promise<bool>> waiting;     // those who are told how it ended
};

// What is on its way to the disk. One thread, started with the first save, takes the saves in their order,
// so that a save costs the game's thread no thread of its own.
struct Files::Saves {
    explicit Saves(const Disk& itsDisk) : disk(itsDisk) {}
    Saves(const Saves&) = delete;
    Saves& operator=(const Saves&) = delete;

    ~Saves() {
        {
            const std::scoped_lock lock(mutex);
            closing = true;
        }
        arrived.notify_one();
    }

    void add(Save next) {
        {
            const std::scoped_lock lock(mutex);
            if (next.seenAtOnce) seen[next.path] = next.content;
            // Nothing stands between the two, so the disk still passes only through moments that the game
            // had.
            if (!queue.empty() && queue.back().path == next.path &&
                queue.back().seenAtOnce == next.seenAtOnce) {
                Save& last = queue.back();
                last.content = std::move(next.content);
                std::ranges::move(next.waiting, std::back_inserter(last.waiting));
            } else {
                ++unfinished[next.path];
                queue.push_back(std::move(next));
            }
            if (!worker.joinable()) worker = std::jthread([this] { takeAll(); });
        }
        arrived.notify_one();
    }

    void takeAll() {
        std::unique_lock lock(mutex);
        while (true) {
            arrived.wait(lock, [this] { return !queue.empty() || closing; });
            if (queue.empty()) return;
            Save next = std::move(queue.front());
            queue.pop_front();
            lock.unlock();
            const bool saved = next.content ? save(disk, next.path, *next.content) : erase(disk, next.path);
            lock.lock();
            finish(next, saved);
        }
    }

    void finish(Save& done, bool saved) {
        if (const auto newest = seen.find(done.path); newest != seen.end() && newest->second == done.content)
            seen.erase(newest);
        if (--unfinished[done.path] == 0) unfinished.erase(done.path);
        if (!saved && done.waiting.empty() && done.content) failed.push_back(done.name);
        for (std::promise<bool>& waiter : done.waiting) waiter.set_value(saved);
        if (unfinished.empty()) ended.notify_all();
    }

    // Nothing when the disk has the file as readers are to find it; otherwise its content, null for a file
    // that has been removed.
    [[nodiscard]] std::optional<std::shared_ptr<const std::string>> seenAt(const std::string& path) const {
        const std::scoped_lock lock(mutex);
        const auto found = seen.find(path);
        return found != seen.end() ? std::optional(found->second) : std::nullopt;
    }

    [[nodiscard]] bool busyWith(const std::string& path) const {
        const std::scoped_lock lock(mutex);
        return unfinished.contains(path);
    }

    void settle() {
        std::unique_lock lock(mutex);
        ended.wait(lock, [this] { return unfinished.empty(); });
    }

    const Disk& disk;
    mutable std::mutex mutex;
    std::condition_variable arrived;
    std::condition_variable ended;
    std::deque<Save> queue;
    std::map<std::string, int> unfinished;  // saves of each path yet to end
    // What readers find of each path until its newest save has ended.
    std::map<std::string, std::shared_ptr<const std::string>> seen;
    std::vector<std::string> failed;
    bool closing = false;
    std::jthread worker;  // last, so that it has ended before the rest goes
};

bool isPlainFileName(std::string_view name) {
    return !name.empty() && name.size() <= kMaxNameLength && name.front() != '.' &&
           name.find_first_of("/\\") == std::string_view::npos &&
           std::ranges::none_of(name, ascii::isControl);
}

Files::Files(std::string resources, std::string documents, const Disk& disk)
    : resources_(std::move(resources)),
      documents_(std::move(documents)),
      disk_(disk),
      saves_(std::make_unique<Saves>(disk)) {}

Files::~Files() = default;

std::optional<std::string> Files::pathFor(std::string_view name, Directory directory) const {
    if (!staysInside(name)) return std::nullopt;
    return (fs::path(directory == Directory::Resources ? resources_ : documents_) / name).string();
}

bool Files::exists(std::string_view name, Directory directory) const {
    const auto path = pathFor(name, directory);
    std::error_code error;
    if (!path) return false;
    if (const auto seen = saves_->seenAt(*path)) return *seen != nullptr;
    return fs::exists(*path, error);
}

std::optional<std::string> Files::read(std::string_view name, Directory directory) const {
    const auto path = pathFor(name, directory);
    if (!path) return std::nullopt;
    if (const auto seen = saves_->seenAt(*path)) return *seen ? std::optional(**seen) : std::nullopt;
    return disk_.read(*path);
}

std::optional<std::string> Files::writablePath(std::string_view name) const {
    auto path = pathFor(name, Directory::Documents);
    std::error_code error;
    if (!path || fs::is_directory(*path, error) || !disk_.canWrite(draftOf(*path))) return std::nullopt;
    return path;
}

bool Files::write(std::string_view name, std::string_view content) const {
    const auto path = writablePath(name);
    if (!path) return false;
    saves_->add(
        {.name = std::string(name), .path = *path, .content = std::make_shared<const std::string>(content)});
    return true;
}

Files::Saving Files::store(std::string_view name, std::string content) const {
    const auto path = writablePath(name);
    if (!path) return {};
    Save save{.name = std::string(name),
              .path = *path,
              .content = std::make_shared<const std::string>(std::move(content)),
              .seenAtOnce = false};
    Saving saving = save.waiting.emplace_back().get_future().share();
    saves_->add(std::move(save));
    return saving;
}

bool Files::remove(std::string_view name) const {
    const auto path = pathFor(name, Directory::Documents);
    std::error_code error;
    if (!path || !exists(name) || fs::is_directory(*path, error)) return false;
    saves_->add({.name = std::string(name), .path = *path});
    return true;
}

bool Files::makeFolder(std::string_view name) const {
    const auto path = pathFor(name, Directory::Documents);
    if (!path || saves_->busyWith(*path)) return false;
    std::error_code error;
    fs::create_directories(*path, error);
    return fs::is_directory(*path, error);
}

void Files::settle() const {
    saves_->settle();
}

std::vector<std::string> Files::failedSaves() const {
    const std::scoped_lock lock(saves_->mutex);
    return std::exchange(saves_->failed, {});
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
                     .modifiedNs = status.st_mtim.tv_sec * kNsPerSecond + status.st_mtim.tv_nsec};
}

}  // namespace kettle
