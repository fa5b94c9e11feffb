#include "engine/io/save_queue.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <iterator>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "engine/io/disk.h"

namespace kettle {
namespace {

namespace fs = std::filesystem;

// Contents written side by side at the most; later saves wait, and may give way to still later ones. The
// game's state has room of its own beside the downloads.
constexpr std::array<int, 2> kMostWriting{12, 4};  // of each kind, in the order of `Kind`
constexpr std::string_view kDraftEnding = ".tmp";

std::string folderOf(const std::string& path) {
    return fs::path(path).parent_path();
}

// A few long-lived threads that take jobs in their order, so that a save costs no thread of its own. A job
// waits for the disk, not for a core, so a new thread is started whenever all are busy.
class Workers {
public:
    Workers() = default;
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    ~Workers() {
        {
            const std::scoped_lock lock(mutex_);
            closing_ = true;
        }
        arrived_.notify_all();
    }

    void run(std::function<void()> job) {
        {
            const std::scoped_lock lock(mutex_);
            jobs_.push_back(std::move(job));
            // A thread that has been woken for an earlier job is still counted as idle.
            if (std::cmp_greater(jobs_.size(), idle_)) threads_.emplace_back([this] { work(); });
        }
        arrived_.notify_one();
    }

private:
    void work() {
        std::unique_lock lock(mutex_);
        while (true) {
            ++idle_;
            arrived_.wait(lock, [this] { return !jobs_.empty() || closing_; });
            --idle_;
            if (jobs_.empty()) return;
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            std::exchange(job, nullptr)();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<std::function<void()>> jobs_;
    int idle_ = 0;
    bool closing_ = false;
    std::vector<std::jthread> threads_;  // last, so that they have ended before the rest goes
};

// Every draft below the folder, whatever it belongs to: none is on its way yet.
std::vector<std::string> draftsIn(const std::string& folder) {
    std::vector<std::string> drafts;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, fs::directory_options::skip_permission_denied, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        if (entry->is_regular_file(error) && !entry->is_symlink(error) &&
            SaveQueue::isDraft(entry->path().filename()))
            drafts.push_back(entry->path());
    }
    return drafts;
}

}  // namespace

struct SaveQueue::State {
    // A save passes through these in their order; a removal has nothing to write.
    enum class Stage { Waiting, Writing, Written, Renaming, Renamed, Syncing };

    struct Entry {
        Save save;
        Stage stage = Stage::Waiting;
        std::string draft;
        bool written = false;
    };

    // The drafts are looked for at once, beside the game, and before anything can make one.
    State(const Disk& itsDisk, const std::string& folder)
        : disk(itsDisk), swept(std::async(std::launch::async, [this, folder] {
              for (const std::string& draft : draftsIn(folder)) disk.remove(draft);
          })) {}

    void add(Save save) {
        {
            const std::scoped_lock lock(mutex);
            if (save.kind == Kind::State) seen[save.path] = save.content;
            if (!entries.empty() && entries.back().stage == Stage::Waiting &&
                entries.back().save.path == save.path && entries.back().save.kind == save.kind) {
                Save& last = entries.back().save;
                last.content = std::move(save.content);
                std::ranges::move(save.waiting, std::back_inserter(last.waiting));
            } else {
                entries.push_back({.save = std::move(save)});
            }
            if (!committer.joinable()) committer = std::jthread([this] { commit(); });
        }
        changed.notify_all();
    }

    // The one thread that decides what happens next, and changes the names itself, one after the other.
    void commit() {
        swept.wait();
        std::unique_lock lock(mutex);
        while (true) {
            const bool moved = startWriting();
            if (changeNextName(lock) || moved || startSyncing()) continue;
            if (closing && entries.empty()) return;
            changed.wait(lock);
        }
    }

    bool startWriting() {
        bool started = false;
        for (Entry& entry : entries) {
            const auto kind = static_cast<std::size_t>(entry.save.kind);
            if (entry.stage != Stage::Waiting || writing[kind] == kMostWriting[kind]) continue;
            started = true;
            if (!entry.save.content) {
                entry.stage = Stage::Written;
                entry.written = true;
                continue;
            }
            entry.draft = freeDraft(entry.save.path);
            drafts.insert(entry.draft);
            entry.stage = Stage::Writing;
            ++writing[kind];
            workers.run([this, &entry, kind] {
                const bool written = disk.writeThrough(entry.draft, *entry.save.content);
                {
                    const std::scoped_lock lock(mutex);
                    --writing[kind];
                    entry.stage = Stage::Written;
                    entry.written = written;
                }
                changed.notify_all();
            });
        }
        return started;
    }

    [[nodiscard]] std::string freeDraft(const std::string& path) const {
        for (int index = 0;; ++index) {
            std::string draft = draftOf(path, index);
            if (!drafts.contains(draft)) return draft;
        }
    }

    // A name changes once its content is on the disk and no earlier save that it must follow is still to
    // change its own: one of the same file, or for the game's state any of the game's state.
    Entry* nextName() {
        std::set<std::string_view> waitingFiles;
        bool stateWaits = false;
        for (Entry& entry : entries) {
            if (entry.stage >= Stage::Renamed) continue;
            const bool isState = entry.save.kind == Kind::State;
            if (entry.stage == Stage::Written && !waitingFiles.contains(entry.save.path) &&
                !(isState && stateWaits))
                return &entry;
            waitingFiles.insert(entry.save.path);
            stateWaits = stateWaits || isState;
        }
        return nullptr;
    }

    bool changeNextName(std::unique_lock<std::mutex>& lock) {
        Entry* const next = nextName();
        if (next == nullptr) return false;
        next->stage = Stage::Renaming;
        lock.unlock();
        const Save& save = next->save;
        bool renamed = next->written;
        if (!save.content) {
            disk.remove(save.path);
        } else if (!renamed || !(renamed = disk.rename(next->draft, save.path))) {
            disk.remove(next->draft);
        }
        lock.lock();
        drafts.erase(next->draft);
        if (renamed) {
            next->stage = Stage::Renamed;
        } else {
            finish(*next, false);
        }
        return true;
    }

    // Each folder's new names reach the disk with one sync, beside the other folders' and beside the
    // contents still being written.
    bool startSyncing() {
        std::map<std::string, std::vector<Entry*>> folders;
        for (Entry& entry : entries) {
            if (entry.stage != Stage::Renamed) continue;
            entry.stage = Stage::Syncing;
            folders[folderOf(entry.save.path)].push_back(&entry);
        }
        for (auto& folder : folders) {
            workers.run([this, path = folder.first, synced = std::move(folder.second)] {
                const bool stored = disk.syncFolder(path);
                const std::scoped_lock lock(mutex);
                for (Entry* entry : synced) finish(*entry, stored);
            });
        }
        return !folders.empty();
    }

    void finish(Entry& entry, bool saved) {
        Save& save = entry.save;
        if (const auto newest = seen.find(save.path); newest != seen.end() && newest->second == save.content)
            seen.erase(newest);
        if (!saved && save.content) failed.push_back(save.name);
        for (std::promise<bool>& waiter : save.waiting) waiter.set_value(saved);
        entries.remove_if([&entry](const Entry& each) { return &each == &entry; });
        changed.notify_all();  // those who wait for it to end
    }

    const Disk& disk;
    std::future<void> swept;
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    std::list<Entry> entries;      // in the order asked for, until they have ended
    std::set<std::string> drafts;  // of the saves on their way
    std::array<int, 2> writing{};  // of each kind
    // What readers find of each path until its newest save has ended.
    std::map<std::string, std::shared_ptr<const std::string>> seen;
    std::vector<std::string> failed;
    bool closing = false;
    Workers workers;
    std::jthread committer;  // last, so that it has ended before the rest goes
};

SaveQueue::SaveQueue(const Disk& disk, const std::string& folder)
    : state_(std::make_unique<State>(disk, folder)) {}

SaveQueue::~SaveQueue() {
    {
        const std::scoped_lock lock(state_->mutex);
        state_->closing = true;
    }
    state_->changed.notify_all();
}

void SaveQueue::add(Save save) {
    state_->add(std::move(save));
}

std::optional<std::shared_ptr<const std::string>> SaveQueue::seenAt(const std::string& path) const {
    const std::scoped_lock lock(state_->mutex);
    const auto found = state_->seen.find(path);
    return found != state_->seen.end() ? std::optional(found->second) : std::nullopt;
}

bool SaveQueue::busyWith(const std::string& path) const {
    const std::scoped_lock lock(state_->mutex);
    return std::ranges::any_of(state_->entries,
                               [&](const State::Entry& entry) { return entry.save.path == path; });
}

bool SaveQueue::settle(std::optional<Kind> kind, Duration longest) const {
    const auto ended = [&] {
        return std::ranges::none_of(
            state_->entries, [&](const State::Entry& entry) { return !kind || entry.save.kind == *kind; });
    };
    if (longest == kForever) {
        state_->swept.wait();
        std::unique_lock lock(state_->mutex);
        state_->changed.wait(lock, ended);
        return true;
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::ceil<std::chrono::nanoseconds>(longest);
    if (state_->swept.wait_until(deadline) != std::future_status::ready) return false;
    std::unique_lock lock(state_->mutex);
    return state_->changed.wait_until(lock, deadline, ended);
}

void SaveQueue::fail(std::string name) {
    const std::scoped_lock lock(state_->mutex);
    state_->failed.push_back(std::move(name));
}

std::vector<std::string> SaveQueue::takeFailed() const {
    const std::scoped_lock lock(state_->mutex);
    return std::exchange(state_->failed, {});
}

std::string SaveQueue::draftOf(const std::string& path, int index) {
    const fs::path file(path);
    std::string name = "." + file.filename().string();
    if (index > 0) name += "." + std::to_string(index);
    return file.parent_path() / (name += kDraftEnding);
}

bool SaveQueue::isDraft(const std::string& fileName) {
    return fileName.size() > 1 + kDraftEnding.size() && fileName.front() == '.' &&
           fileName.ends_with(kDraftEnding);
}

}  // namespace kettle
