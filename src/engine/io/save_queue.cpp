#include "engine/io/save_queue.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <iterator>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "engine/core/workers.h"
#include "engine/io/disk.h"

namespace kettle {
namespace {

namespace fs = std::filesystem;

// Of the saves' threads, those that may write contents at once: one at least is kept for changing names and
// syncing folders, which the game waits for as it goes to the background. Downloads may write on half of
// them, so that the game's state always has room beside them.
constexpr int kMostWriting = std::max(1, most_threads::kSaves - 1);
constexpr int kMostFetching = std::max(1, kMostWriting / 2);
// Names that something else has taken, stepped past before a save gives up.
constexpr int kMostTakenDrafts = 16;
constexpr std::string_view kDraftEnding = ".tmp";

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
    // A save passes through these in their order; a removal has nothing to write. One whose content could
    // not be written ends as failed when its turn to change its name comes.
    enum class Stage { Waiting, Writing, Written, Unwritten, Renaming, Renamed, Syncing };

    struct Entry {
        Save save;
        std::string folder;
        Stage stage = Stage::Waiting;
        std::string draft;  // of this save's own, once it has one
        int draftIndex = 0;
        // When its content began to be written, and when its name changed, as counted by `begun`.
        long long began = 0;
        long long named = 0;
    };

    // One step that a thread takes, on the disk and outside the lock.
    struct Task {
        enum class Does { Sweep, Write, Rename, Sync };
        Does does;
        Entry* entry = nullptr;               // of a write or a rename
        const std::string* folder = nullptr;  // of a sync: a key of `syncing`
    };

    State(const Disk& itsDisk, const Threads& threads, std::string itsFolder)
        : disk(itsDisk), folder(std::move(itsFolder)), workers(threads, most_threads::kSaves) {
        ++busy;
        launch({{.does = Task::Does::Sweep}});
    }

    void add(Save save) {
        std::vector<Task> tasks;
        {
            const std::scoped_lock lock(mutex);
            if (save.kind == Kind::State) seen[save.path] = save.content;
            if (!entries.empty() && entries.back().stage == Stage::Waiting &&
                entries.back().save.path == save.path && entries.back().save.kind == save.kind) {
                Save& last = entries.back().save;
                last.content = std::move(save.content);
                std::ranges::move(save.waiting, std::back_inserter(last.waiting));
            } else {
                std::string itsFolder = fs::path(save.path).parent_path();
                entries.push_back({.save = std::move(save), .folder = std::move(itsFolder)});
            }
            tasks = next();
        }
        launch(std::move(tasks));
    }

    // Hands the tasks to the threads. Those that no thread can take are carried out here, with the tasks
    // that they lead to, so that a save ends even when the system gives no thread at all.
    void launch(std::vector<Task> tasks) {
        std::deque<Task> here;
        while (true) {
            for (const Task& task : tasks) {
                if (!workers.run([this, task] { launch(carryOut(task)); })) here.push_back(task);
            }
            if (here.empty()) return;
            tasks = carryOut(here.front());
            here.pop_front();
        }
    }

    // The task's step, and then those that can follow it.
    std::vector<Task> carryOut(const Task& task) {
        switch (task.does) {
            case Task::Does::Sweep: return sweep();
            case Task::Does::Write: return write(*task.entry);
            case Task::Does::Rename: return rename(*task.entry);
            case Task::Does::Sync: return sync(*task.folder);
        }
        return {};
    }

    // A draft that cannot be removed is reported under the name of its file, and its name is kept from the
    // saves of this run.
    std::vector<Task> sweep() {
        std::vector<std::string> left;
        for (std::string& draft : draftsIn(folder)) {
            if (!disk.remove(draft)) left.push_back(std::move(draft));
        }
        const std::scoped_lock lock(mutex);
        for (std::string& draft : left) {
            failed.push_back(fileOfDraft(fs::path(draft).lexically_relative(folder)));
            drafts.insert(std::move(draft));
        }
        swept = true;
        return ended();
    }

    std::vector<Task> write(Entry& entry) {
        Disk::Made made = disk.create(entry.draft, *entry.save.content);
        for (int taken = 1; made == Disk::Made::Taken && taken < kMostTakenDrafts; ++taken) {
            {
                const std::scoped_lock lock(mutex);
                drafts.erase(entry.draft);  // it is not this run's that is there
                takeDraft(entry, entry.draftIndex + 1);
            }
            made = disk.create(entry.draft, *entry.save.content);
        }
        const std::scoped_lock lock(mutex);
        --writing[static_cast<std::size_t>(entry.save.kind)];
        if (made == Disk::Made::Written) {
            entry.stage = Stage::Written;
        } else {
            entry.stage = Stage::Unwritten;
            draftEnded(entry, made != Disk::Made::Left);
        }
        return ended();
    }

    std::vector<Task> rename(Entry& entry) {
        const Save& save = entry.save;
        bool renamed = false;
        bool draftGone = true;
        if (!save.content) {
            renamed = disk.remove(save.path);
        } else if (!(renamed = disk.rename(entry.draft, save.path))) {
            draftGone = disk.remove(entry.draft);
        }
        const std::scoped_lock lock(mutex);
        renaming = false;
        if (save.content) draftEnded(entry, draftGone);
        if (renamed) {
            entry.stage = Stage::Renamed;
        } else {
            finish(entry, false);
        }
        return ended();
    }

    std::vector<Task> sync(const std::string& path) {
        const bool stored = disk.syncFolder(path);
        const std::scoped_lock lock(mutex);
        for (auto entry = entries.begin(); entry != entries.end();) {
            Entry& each = *entry++;
            if (each.stage == Stage::Syncing && each.folder == path) finish(each, stored);
        }
        syncing.erase(syncing.find(path));
        return ended();
    }

    // Under the lock, once a task has ended.
    std::vector<Task> ended() {
        --busy;
        changed.notify_all();  // those who wait for saves to end
        return next();
    }

    // Under the lock: what can begin now. The folders' syncs and the names come before the contents, since
    // it is they that the game waits for.
    std::vector<Task> next() {
        std::vector<Task> tasks;
        if (!swept) return tasks;
        const auto free = [&] { return busy < most_threads::kSaves; };
        const auto hand = [&](Task task) {
            tasks.push_back(task);
            ++busy;
        };
        for (Entry& entry : entries) {
            if (entry.stage == Stage::Waiting && !entry.save.content) entry.stage = Stage::Written;
        }
        for (Entry& entry : entries) {
            if (entry.stage != Stage::Renamed || syncing.contains(entry.folder) || !free() ||
                writesBefore(entry))
                continue;
            const std::string& path = *syncing.insert(entry.folder).first;
            for (Entry& each : entries) {
                if (each.stage == Stage::Renamed && each.folder == path) each.stage = Stage::Syncing;
            }
            hand({.does = Task::Does::Sync, .folder = &path});
        }
        while (!renaming && free()) {
            Entry* const named = nextName();
            if (named == nullptr) break;
            if (named->stage == Stage::Unwritten) {
                finish(*named, false);
                continue;
            }
            named->stage = Stage::Renaming;
            named->named = begun;
            renaming = true;
            hand({.does = Task::Does::Rename, .entry = named});
        }
        for (const Kind kind : {Kind::State, Kind::Fetched}) {
            for (Entry& entry : entries) {
                if (entry.stage != Stage::Waiting || entry.save.kind != kind || !free() || !mayWrite(kind))
                    continue;
                takeDraft(entry, 0);
                entry.stage = Stage::Writing;
                ++writing[static_cast<std::size_t>(kind)];
                entry.began = ++begun;
                hand({.does = Task::Does::Write, .entry = &entry});
            }
        }
        return tasks;
    }

    // Whether a content of the entry's folder that began to be written before the entry's name changed is
    // still on its way. It will be ready about as soon, and the folder's sync waits for it rather than leave
    // it a sync of its own; no later one holds the sync back.
    [[nodiscard]] bool writesBefore(const Entry& renamed) const {
        return std::ranges::any_of(entries, [&](const Entry& each) {
            return each.stage == Stage::Writing && each.folder == renamed.folder &&
                   each.began <= renamed.named;
        });
    }

    [[nodiscard]] bool mayWrite(Kind kind) const {
        const int all = writing[0] + writing[1];
        return all < kMostWriting && (kind == Kind::State || writing[1] < kMostFetching);
    }

    // The first draft name of the file from that index on that nothing of this run is at.
    void takeDraft(Entry& entry, int from) {
        for (entry.draftIndex = from;; ++entry.draftIndex) {
            entry.draft = draftOf(entry.save.path, entry.draftIndex);
            if (drafts.insert(entry.draft).second) return;
        }
    }

    // Under the lock, once the entry's draft has been renamed away or removed, or was to be removed and is
    // still there: that is reported as a save that failed, and its name is held for as long as this run
    // lasts, so that no later save of the file meets it.
    void draftEnded(const Entry& entry, bool gone) {
        if (gone) {
            drafts.erase(entry.draft);
        } else {
            failed.push_back(entry.save.name);
        }
    }

    // A name changes once its content is on the disk and no earlier save that it must follow is still to
    // change its own: one of the same file, or for the game's state any of the game's state. The game's
    // state waits besides for the saves of its state in other folders to be on the disk, since the folders
    // reach the disk each with its own sync.
    Entry* nextName() {
        std::set<std::string_view> waitingFiles;
        std::set<std::string_view> stateFolders;
        bool stateWaits = false;
        for (Entry& entry : entries) {
            const bool isState = entry.save.kind == Kind::State;
            const bool otherFolder = std::ranges::any_of(
                stateFolders, [&](std::string_view each) { return each != entry.folder; });
            const bool ready = entry.stage == Stage::Written || entry.stage == Stage::Unwritten;
            if (ready && !waitingFiles.contains(entry.save.path) && !(isState && (stateWaits || otherFolder)))
                return &entry;
            const bool unnamed = entry.stage < Stage::Renamed;
            if (unnamed) waitingFiles.insert(entry.save.path);
            if (isState) {
                stateWaits = stateWaits || unnamed;
                stateFolders.insert(entry.folder);
            }
        }
        return nullptr;
    }

    void finish(Entry& entry, bool saved) {
        Save& save = entry.save;
        if (const auto newest = seen.find(save.path); newest != seen.end() && newest->second == save.content)
            seen.erase(newest);
        if (!saved) failed.push_back(save.name);
        for (std::promise<bool>& waiter : save.waiting) waiter.set_value(saved);
        entries.remove_if([&entry](const Entry& each) { return &each == &entry; });
        changed.notify_all();
    }

    const Disk& disk;
    const std::string folder;
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    bool swept = false;
    std::list<Entry> entries;       // in the order asked for, until they have ended
    std::set<std::string> drafts;   // that something of this run is at
    std::set<std::string> syncing;  // folders with a sync under way
    std::array<int, 2> writing{};   // of each kind, in the order of `Kind`
    bool renaming = false;
    long long begun = 0;  // contents that have begun to be written
    int busy = 0;         // tasks handed out and not yet ended
    // What readers find of each path until its newest save has ended.
    std::map<std::string, std::shared_ptr<const std::string>> seen;
    std::vector<std::string> failed;
    Workers workers;  // last, so that its threads have ended before the rest goes
};

SaveQueue::SaveQueue(const Disk& disk, const Threads& threads, const std::string& folder)
    : state_(std::make_unique<State>(disk, threads, folder)) {}

SaveQueue::~SaveQueue() {
    settle();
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
        return state_->swept && std::ranges::none_of(state_->entries, [&](const State::Entry& entry) {
                   return !kind || entry.save.kind == *kind;
               });
    };
    {
        std::unique_lock lock(state_->mutex);
        if (longest == kForever) {
            state_->changed.wait(lock, ended);
        } else if (!state_->changed.wait_for(lock, std::chrono::ceil<std::chrono::nanoseconds>(longest),
                                             ended)) {
            return false;
        }
    }
    // What is left of them is letting go of what they held.
    if (!kind) state_->workers.finish();
    return true;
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

std::string SaveQueue::fileOfDraft(const std::string& draft) {
    const fs::path path(draft);
    std::string name = path.filename();
    if (!isDraft(name)) return draft;
    name = name.substr(1, name.size() - 1 - kDraftEnding.size());
    if (const std::size_t dot = name.find_last_of('.');
        dot != std::string::npos && dot > 0 && dot + 1 < name.size() &&
        name.find_first_not_of("0123456789", dot + 1) == std::string::npos)
        name.resize(dot);
    return path.parent_path() / name;
}

bool SaveQueue::isDraft(const std::string& fileName) {
    return fileName.size() > 1 + kDraftEnding.size() && fileName.front() == '.' &&
           fileName.ends_with(kDraftEnding);
}

}  // namespace kettle
