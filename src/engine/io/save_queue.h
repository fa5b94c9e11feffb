#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/duration.h"

namespace kettle {

class Disk;
class Threads;

// The saves on their way to the disk, beside the game. Each one's content is written and on the disk before
// its name changes, and the contents of many are written side by side, so that a batch costs about two
// syncs of the disk however many files it holds: its contents, then its names. The game's own state changes
// its names in the order in which they were asked for, and one only once the saves before it in other
// folders are on the disk, so that a power cut leaves the files as the game had them at one moment; a
// download, which can be fetched again, waits only for the saves of its own file.
//
// All of it runs on a few threads of its own, as many as `most_threads::kSaves` at the most, and a folder
// has one sync under way at a time: the names that change meanwhile wait for the next one. When the system
// gives it no thread at all, the thread that asks for a save carries it out to its end.
class SaveQueue {
public:
    enum class Kind {
        State,    // readers see it at once, and it is kept in order with the other saves of the game's state
        Fetched,  // readers see what was there before until it has ended
    };

    struct Save {
        std::string name;  // as the game knows it, for reports
        std::string path;
        std::shared_ptr<const std::string> content;  // none for a removal
        Kind kind = Kind::State;
        std::vector<std::promise<bool>> waiting;  // those who are told how it ended
    };

    // Before its first save it removes, beside the game, the drafts that an earlier run left behind when it
    // was ended mid-save, from `folder` and the folders in it.
    SaveQueue(const Disk& disk, const Threads& threads, const std::string& folder);
    SaveQueue(const SaveQueue&) = delete;
    SaveQueue& operator=(const SaveQueue&) = delete;
    // Waits until every save has ended.
    ~SaveQueue();

    // A later save of a file takes the place of an earlier one only when that is the last save asked for and
    // has not begun.
    void add(Save save);

    // Nothing when the disk has the file as readers are to find it; otherwise its content, null for a file
    // that has been removed.
    [[nodiscard]] std::optional<std::shared_ptr<const std::string>> seenAt(const std::string& path) const;
    [[nodiscard]] bool busyWith(const std::string& path) const;

    // Waits until the old drafts are gone and every save so far has ended, or every save of that kind, but
    // no longer than that. Answers whether they have. Once all have ended, their threads have also let go
    // of everything that the saves held.
    bool settle(std::optional<Kind> kind = std::nullopt, Duration longest = kForever) const;
    // A save that could not even begin.
    void fail(std::string name);
    // The names of the saves that have failed since it was last asked, once for each failure.
    [[nodiscard]] std::vector<std::string> takeFailed() const;

    // What a save's draft is called: hidden, and with an ending that no plain file name has, so that a
    // draft can be told from the files beside it. `index` tells apart drafts of one file that are on their
    // way at once, and steps past a name that something else has taken.
    static std::string draftOf(const std::string& path, int index = 0);
    // The path of the file that a draft so named is of: its folder, and its name without the dot, the index
    // and the ending. A file whose own name ends in a dot and a number is taken for a draft's index.
    static std::string fileOfDraft(const std::string& draft);
    [[nodiscard]] static bool isDraft(const std::string& fileName);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace kettle
