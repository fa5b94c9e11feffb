#include "engine/display/stored_pictures.h"

#include <algorithm>

#include "engine/core/workers.h"
#include "engine/display/decode_within_budget.h"

namespace kettle {

std::string drawnFileOf(const Files& files, const std::string& file, Directory directory,
                        std::string_view imageSuffix) {
    if (imageSuffix.empty()) return file;
    std::string fine = file;
    fine.insert(std::min(file.rfind('.'), file.size()), imageSuffix);
    return files.exists(fine, directory) ? fine : file;
}

std::vector<std::optional<std::string>> StoredPictures::drawable(Workers& workers, const Files& files,
                                                                 const std::vector<std::string>& names,
                                                                 FineFile fine, int longestSide,
                                                                 const std::stop_token& stop) {
    std::vector<std::optional<std::string>> drawn(names.size());
    const Look look{workers.memory(), longestSide, stop};
    workers.runSideBySide(names.size(), [&](std::size_t i) {
        if (!stop.stop_requested()) drawn[i] = drawable(files, names[i], fine, look);
    });
    return drawn;
}

int StoredPictures::waiting() const {
    const std::scoped_lock lock(mutex_);
    return waiting_;
}

std::optional<std::string> StoredPictures::drawable(const Files& files, const std::string& name,
                                                    FineFile fine, const Look& look) {
    std::string file =
        fine == FineFile::LookedFor ? drawnFileOf(files, name, Directory::Documents, imageSuffix_) : name;
    return verdictOn(files, file, look).value_or(false) ? std::optional(std::move(file)) : std::nullopt;
}

// A file whose save is on its way has no stamp: it is read from memory, and its verdict is not kept. Nor is
// the verdict on a file that has changed while it was being read. One who asks about a file that another is
// decoding waits for that verdict, and decodes the file only when it was not kept. A decoding that was told
// to stop gives no verdict, nor does a wait that was, however long the other decoding takes.
// A decoding waits for the memory that it needs, and it holds none while it waits for another's verdict.
std::optional<bool> StoredPictures::verdictOn(const Files& files, const std::string& file, const Look& look) {
    const std::optional<Files::FileStamp> before = files.stamp(file);
    {
        std::unique_lock lock(mutex_);
        ++waiting_;
        const bool free = decoded_.wait(lock, look.stop, [&] { return !decoding_.contains(file); });
        --waiting_;
        if (!free) return std::nullopt;
        if (before) {
            const auto found = verdicts_.find(file);
            if (found != verdicts_.end() && found->second.stamp == *before) return found->second.drawable;
        }
        decoding_.insert(file);
    }
    const std::optional<bool> verdict = decodes(files, file, look);
    const bool unchanged = before && files.stamp(file) == before;
    {
        const std::scoped_lock lock(mutex_);
        if (verdict && unchanged) verdicts_.insert_or_assign(file, Verdict{*before, *verdict});
        decoding_.erase(file);
    }
    decoded_.notify_all();
    return verdict;
}

// As the screen would take it, size limit included, but left unshrunk: the verdict needs no more. Nothing
// when memory ran out or the decoding was stopped, which says nothing of the file.
std::optional<bool> StoredPictures::decodes(const Files& files, const std::string& file,
                                            const Look& look) const {
    try {
        const std::optional<std::string> content = files.read(file);
        const bool decoded =
            content && decodeWithinBudget(look.memory, graphics_, *content,
                                          {.longestSide = look.longestSide, .shrink = false}, look.stop)
                           .has_value();
        if (look.stop.stop_requested()) return std::nullopt;
        return decoded;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace kettle
