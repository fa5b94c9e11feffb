#include "engine/io/files.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <utility>

#include "engine/core/parallel.h"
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

}  // namespace

// What is on its way to the disk. One piece of background work at a time takes the saves in their order.
struct Files::Saves {
    struct Save {
        std::string name;
        std::string path;
        std::shared_ptr<const std::string> content;
    };

    explicit Saves(const Disk& itsDisk) : disk(itsDisk) {}

    void add(Save next) {
        const std::scoped_lock lock(mutex);
        pending[next.path] = next.content;
        const auto same = std::ranges::find(queue, next.path, &Save::path);
        if (same != queue.end()) {
            same->content = std::move(next.content);
        } else {
            queue.push_back(std::move(next));
        }
        if (!std::exchange(working, true)) work.start([this] { takeAll(); });
    }

    void takeAll() {
        std::unique_lock lock(mutex);
        while (!queue.empty()) {
            const Save next = std::move(queue.front());
            queue.pop_front();
            lock.unlock();
            const bool saved = save(disk, next.path, *next.content);
            lock.lock();
            if (const auto newest = pending.find(next.path); newest->second == next.content) {
                pending.erase(newest);
            }
            if (!saved) failed.push_back(next.name);
        }
        working = false;
        ended.notify_all();
    }

    [[nodiscard]] std::shared_ptr<const std::string> pendingAt(const std::string& path) const {
        const std::scoped_lock lock(mutex);
        const auto found = pending.find(path);
        return found != pending.end() ? found->second : nullptr;
    }

    void settle() {
        std::unique_lock lock(mutex);
        ended.wait(lock, [this] { return !working; });
    }

    const Disk& disk;
    mutable std::mutex mutex;
    std::condition_variable ended;
    std::deque<Save> queue;
    std::map<std::string, std::shared_ptr<const std::string>> pending;  // the newest content of each path
    std::vector<std::string> failed;
    bool working = false;
    BackgroundWork work;  // last, so that its end waits for the rest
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
    return path && (saves_->pendingAt(*path) || fs::exists(*path, error));
}

std::optional<std::string> Files::read(std::string_view name, Directory directory) const {
    const auto path = pathFor(name, directory);
    if (!path) return std::nullopt;
    if (const auto pending = saves_->pendingAt(*path)) return *pending;
    return disk_.read(*path);
}

bool Files::write(std::string_view name, std::string_view content) const {
    const auto path = pathFor(name, Directory::Documents);
    std::error_code error;
    if (!path || fs::is_directory(*path, error)) return false;
    const std::string draft = draftOf(*path);
    if (!disk_.canWrite(draft)) {
        // What the attempt may have made goes again, unless a save under way is writing it.
        if (!saves_->pendingAt(*path)) disk_.remove(draft);
        return false;
    }
    saves_->add({std::string(name), *path, std::make_shared<const std::string>(content)});
    return true;
}

bool Files::remove(std::string_view name) const {
    const auto path = pathFor(name, Directory::Documents);
    settle();
    std::error_code error;
    return path && fs::remove(*path, error);
}

bool Files::makeFolder(std::string_view name) const {
    const auto path = pathFor(name, Directory::Documents);
    if (!path || saves_->pendingAt(*path)) return false;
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

}  // namespace kettle
