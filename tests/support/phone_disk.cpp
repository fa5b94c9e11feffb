/*
 * Passes file work on to the system's disk, after applying the faults that a test has set. The
 * switches are atomic, while the lists, the sync counts and the hold share one mutex, which is
 * never kept during a sleep or a disk call. Only reads ignore the end of the app.
 */
#include "support/phone_disk.h"

#include <algorithm>
#include <filesystem>
#include <thread>
#include <utility>

#include "engine/io/save_queue.h"

namespace kettle::test {
namespace {

// So that a test that never lets go fails rather than hangs.
constexpr auto kLongestHold = std::chrono::seconds(30);

}  // namespace

void PhoneDisk::holdNextWrite() {
    const std::scoped_lock lock(mutex_);
    holding_ = true;
}

void PhoneDisk::letGo() {
    {
        const std::scoped_lock lock(mutex_);
        // Clearing both also cancels a hold that no write has met yet.
        holding_ = held_ = false;
    }
    released_.notify_all();
}

std::vector<std::string> PhoneDisk::asked() const {
    const std::scoped_lock lock(mutex_);
    return asked_;
}

std::vector<std::string> PhoneDisk::saved() const {
    const std::scoped_lock lock(mutex_);
    return saved_;
}

int PhoneDisk::mostSyncsOfAFolder() const {
    const std::scoped_lock lock(mutex_);
    return mostSyncing_;
}

bool PhoneDisk::canWrite(const std::string& path) const {
    if (ended_) return false;
    // Noted before the disk answers, so a refused save counts as asked too.
    note(asked_, path);
    return systemDisk().canWrite(path);
}

Disk::Made PhoneDisk::create(const std::string& path, std::string_view content) const {
    waitIfHeld();
    // Checked after the wait, so an app that ends during the hold writes nothing.
    if (ended_ || content.size() > room_) return Made::Failed;
    const Made made = systemDisk().create(path, content);
    if (made == Made::Taken) ++taken_;
    sync();
    // If the app ends during the sync, the file may exist, yet the save counts as failed.
    return ended_ && made == Made::Written ? Made::Failed : made;
}

bool PhoneDisk::rename(const std::string& from, const std::string& to) const {
    if (ended_ || failRenames_ || !systemDisk().rename(from, to)) return false;
    note(saved_, to);
    return true;
}

bool PhoneDisk::syncFolder(const std::string& path) const {
    if (ended_) return false;
    {
        const std::scoped_lock lock(mutex_);
        // Two threads in one folder bring its count to 2, and the maximum stays there after both
        // finish.
        mostSyncing_ = std::max(mostSyncing_, ++syncing_[path]);
    }
    sync();
    const bool synced = systemDisk().syncFolder(path) && !ended_;
    const std::scoped_lock lock(mutex_);
    --syncing_[path];
    return synced;
}

bool PhoneDisk::remove(const std::string& path) const {
    return !ended_ && !failRemovals_ && systemDisk().remove(path);
}

std::optional<std::string> PhoneDisk::read(const std::string& path) const {
    return systemDisk().read(path);
}

void PhoneDisk::note(std::vector<std::string>& list, const std::string& path) const {
    // Takes the lock itself, so a caller must not hold it.
    const std::scoped_lock lock(mutex_);
    list.push_back(std::filesystem::path(SaveQueue::fileOfDraft(path)).filename());
}

void PhoneDisk::sync() const {
    std::this_thread::sleep_for(syncTime_.load());
}

void PhoneDisk::waitIfHeld() const {
    std::unique_lock lock(mutex_);
    // The first write to arrive uses up the hold; others pass while it waits.
    if (!std::exchange(holding_, false)) return;
    held_ = true;
    released_.wait_for(lock, kLongestHold, [this] { return !held_; });
}

}  // namespace kettle::test
