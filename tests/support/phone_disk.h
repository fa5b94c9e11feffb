#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/disk.h"
#include "engine/time/duration.h"

namespace kettle::test {

// The machine's disk as a phone's can be: nearly full, slow to sync while other apps write, and left as it
// is when the system ends the app. It serves every thread.
class PhoneDisk : public Disk {
public:
    // A file larger than this cannot be written, as on a disk with room for small files alone.
    void leaveRoom(std::size_t bytes) { room_ = bytes; }
    // Each sync of a file or a folder takes that long.
    void slowSyncs(Duration time) { syncTime_ = time; }
    // The next write of a file's content waits until `letGo`.
    void holdNextWrite();
    void letGo();
    // From now on nothing more reaches the disk, as when the system has ended the app.
    void endTheApp() { ended_ = true; }
    // From now on a removal fails, or a rename, as on a disk that answers with an error; or no more.
    void failRemovals(bool fail = true) { failRemovals_ = fail; }
    void failRenames(bool fail = true) { failRenames_ = fail; }

    // The names of the files whose saves were asked for, and of those whose saves reached their names, in
    // their order.
    [[nodiscard]] std::vector<std::string> asked() const;
    [[nodiscard]] std::vector<std::string> saved() const;
    // The most syncs of one folder that have been under way at once.
    [[nodiscard]] int mostSyncsOfAFolder() const;
    // How often a new file could not be made since something was at its name already.
    [[nodiscard]] int takenNames() const { return taken_; }

    [[nodiscard]] bool canWrite(const std::string& path) const override;
    [[nodiscard]] Made create(const std::string& path, std::string_view content) const override;
    [[nodiscard]] bool rename(const std::string& from, const std::string& to) const override;
    [[nodiscard]] bool syncFolder(const std::string& path) const override;
    [[nodiscard]] bool remove(const std::string& path) const override;
    [[nodiscard]] std::optional<std::string> read(const std::string& path) const override;

private:
    void note(std::vector<std::string>& list, const std::string& path) const;
    void sync() const;
    void waitIfHeld() const;

    std::atomic<std::size_t> room_ = SIZE_MAX;
    std::atomic<Duration> syncTime_ = Duration{};
    std::atomic<bool> ended_ = false;
    std::atomic<bool> failRemovals_ = false;
    std::atomic<bool> failRenames_ = false;
    mutable std::atomic<int> taken_ = 0;
    mutable std::mutex mutex_;
    mutable std::condition_variable released_;
    mutable bool holding_ = false;
    mutable bool held_ = false;
    mutable std::vector<std::string> asked_;
    mutable std::vector<std::string> saved_;
    mutable std::map<std::string, int> syncing_;  // of each folder, under way
    mutable int mostSyncing_ = 0;
};

}  // namespace kettle::test
