#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/directory.h"
#include "engine/io/files.h"

namespace kettle {

class Graphics;
class MemoryBudget;
class Workers;

// Whether a picture is drawn from the fine file of its name on a fine screen, when there is one, or from
// exactly the file named.
enum class FineFile { LookedFor, NotLookedFor };

// The file that a picture of that name is drawn from: on a fine screen the one with the image suffix before
// its extension, when there is one.
std::string drawnFileOf(const Files& files, const std::string& file, Directory directory,
                        std::string_view imageSuffix);

// Tells which pictures in the documents can be drawn, by decoding the files that they would be drawn from in
// full. A verdict is kept for as long as its file stays as it is, so that a long list is decoded once a run
// and each later look costs a glance at the disk a file; and a file is decoded once at a time, for all who
// ask about it. Any thread may ask.
class StoredPictures {
public:
    StoredPictures(Graphics& graphics, std::string imageSuffix)
        : graphics_(graphics), imageSuffix_(std::move(imageSuffix)) {}

    // The names side by side on those of the workers that are free, the first ones first; for each, the file
    // that it would be drawn from, when that can be drawn on a screen whose longest side has that many
    // pixels. A file that cannot be drawn is no error here: it is what is being looked for. Once `stop` is
    // asked for, the names not yet begun are left unanswered.
    [[nodiscard]] std::vector<std::optional<std::string>> drawable(Workers& workers, const Files& files,
                                                                   const std::vector<std::string>& names,
                                                                   FineFile fine, int longestSide,
                                                                   const std::stop_token& stop);
    // How many wait now for the verdict of another's decoding of the same file.
    [[nodiscard]] int waiting() const;

private:
    struct Verdict {
        Files::FileStamp stamp;
        bool drawable;
    };

    // What a look needs beside the file.
    struct Look {
        MemoryBudget& memory;
        int longestSide;
        const std::stop_token& stop;
    };

    [[nodiscard]] std::optional<std::string> drawable(const Files& files, const std::string& name,
                                                      FineFile fine, const Look& look);
    [[nodiscard]] std::optional<bool> verdictOn(const Files& files, const std::string& file,
                                                const Look& look);
    [[nodiscard]] std::optional<bool> decodes(const Files& files, const std::string& file,
                                              const Look& look) const;

    Graphics& graphics_;
    const std::string imageSuffix_;
    mutable std::mutex mutex_;
    std::condition_variable_any decoded_;
    std::map<std::string, Verdict> verdicts_;  // by file
    std::set<std::string> decoding_;           // the files that some thread is decoding
    int waiting_ = 0;
};

}  // namespace kettle
