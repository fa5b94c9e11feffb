#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/workers.h"
#include "engine/io/directory.h"
#include "engine/io/disk.h"
#include "engine/time/duration.h"

namespace kettle {

class SaveQueue;

// One file name and no more: not empty, no separator, no control character, no leading dot, not too long.
bool isPlainFileName(std::string_view name);

// The app's files, by names relative to one of its directories. A name that would lead out of the directory
// counts as a file that does not exist and cannot be written. Nothing here throws.
class Files {
public:
    // Its end waits until every save has ended. The saves run on threads from `threads`, and on the thread
    // that asks for them when it gives none.
    Files(std::string resources, std::string documents, const Disk& disk = systemDisk(),
          const Threads& threads = systemThreads());
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;
    ~Files();

    [[nodiscard]] std::optional<std::string> pathFor(std::string_view name, Directory directory) const;
    // These see the content of a save that is still on its way to the disk.
    [[nodiscard]] bool exists(std::string_view name, Directory directory = Directory::Documents) const;
    [[nodiscard]] std::optional<std::string> read(std::string_view name,
                                                  Directory directory = Directory::Documents) const;

    // Which content a file holds, as far as the disk tells: a save, which puts a new file in the old one's
    // place, changes it.
    struct FileStamp {
        std::uint64_t device;
        std::uint64_t inode;
        std::int64_t size;
        std::int64_t modifiedNs;
        // Which a rewrite in place changes whatever the writer puts back as its modification time.
        std::int64_t changedNs;

        friend bool operator==(const FileStamp&, const FileStamp&) = default;
    };
    // Nothing when the file is missing, and while readers find the content of a save still on its way. Any
    // thread may ask.
    [[nodiscard]] std::optional<FileStamp> stamp(std::string_view name,
                                                 Directory directory = Directory::Documents) const;

    // These act in the documents directory and answer whether they succeeded.
    // NOLINTBEGIN(modernize-use-nodiscard): many callers have nothing to do about a failure.
    // Answers at once whether the file can be opened for writing. The rest goes on beside the game, since a
    // disk that is busy with others' writes can take a large part of a second, which no frame can wait: the
    // content reaches the disk before the name does, and the names of the game's state change in the order
    // in which they were asked for. A later save of a file takes the place of one that has yet to begin only
    // when no other save stands between them. Whatever happens meanwhile, the power going included, these
    // files hold what the game held at one moment. Readers see the new content at once. A save that fails,
    // at once or on the way, is listed by `failedSaves`.
    bool write(std::string_view name, std::string_view content) const;
    // Takes its place among the saves: readers find the file gone at once. False when there is none. A
    // removal that fails on the way is listed by `failedSaves`.
    bool remove(std::string_view name) const;
    // True also when the folder is there already.
    bool makeFolder(std::string_view name) const;
    // NOLINTEND(modernize-use-nodiscard)

    // Ready once a save has ended: true when its content and its name are on the disk.
    using Saving = std::shared_future<bool>;
    // Saves like `write`, for a download: the file appears only once it is on the disk, and until then
    // readers find what was there before. It waits for no other file's save, and none waits for it. Invalid
    // when the file cannot be opened for writing.
    [[nodiscard]] Saving store(std::string_view name, std::string content) const;

    enum class Saves {
        All,
        OfState,  // those of `write` and `remove`, and no download
    };
    // Waits until every save so far has ended, or every save of the game's state, but no longer than that.
    // Answers whether they have; those that have not go on.
    bool settle(Saves which = Saves::All, Duration longest = kForever) const;
    // The names whose saves by `write`, `store` or `remove` have failed since it was last asked, once for
    // each failure.
    [[nodiscard]] std::vector<std::string> failedSaves() const;

private:
    // Where a save of that name may go, once it has been found writable.
    [[nodiscard]] std::optional<std::string> writablePath(std::string_view name) const;

    std::string resources_;
    std::string documents_;
    const Disk& disk_;
    std::unique_ptr<SaveQueue> saves_;
};

}  // namespace kettle
