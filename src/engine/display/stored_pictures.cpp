#include "engine/display/stored_pictures.h"

#include <algorithm>

#include "engine/core/workers.h"
#include "engine/display/graphics.h"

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
                                                                 FineFile fine, const std::stop_token& stop) {
    std::vector<std::optional<std::string>> drawn(names.size());
    workers.runSideBySide(names.size(), [&](std::size_t i) {
        if (!stop.stop_requested()) drawn[i] = drawable(files, names[i], fine, stop);
    });
    return drawn;
}

std::optional<std::string> StoredPictures::drawable(const Files& files, const std::string& name,
                                                    FineFile fine, const std::stop_token& stop) {
    std::string file =
        fine == FineFile::LookedFor ? drawnFileOf(files, name, Directory::Documents, imageSuffix_) : name;
    return verdictOn(files, file, stop).value_or(false) ? std::optional(std::move(file)) : std::nullopt;
}

// A file whose save is on its way has no stamp: it is read from memory, and its verdict is not kept. Nor is
// the verdict on a file that has changed while it was being read. One who asks about a file that another is
// decoding waits for that verdict, and decodes the file only when it was not kept. A decoding that was told
// to stop gives no verdict, nor does a wait that was, however long the other decoding takes.
std::optional<bool> StoredPictures::verdictOn(const Files& files, const std::string& file,
                                              const std::stop_token& stop) {
    const std::optional<Files::FileStamp> before = files.stamp(file);
    {
        std::unique_lock lock(mutex_);
        if (!decoded_.wait(lock, stop, [&] { return !decoding_.contains(file); })) return std::nullopt;
        if (before) {
            const auto found = verdicts_.find(file);
            if (found != verdicts_.end() && found->second.stamp == *before) return found->second.drawable;
        }
        decoding_.insert(file);
    }
    const std::optional<bool> verdict = decodes(files, file, stop);
    const bool unchanged = before && files.stamp(file) == before;
    {
        const std::scoped_lock lock(mutex_);
        if (verdict && unchanged) verdicts_.insert_or_assign(file, Verdict{*before, *verdict});
        decoding_.erase(file);
    }
    decoded_.notify_all();
    return verdict;
}

// As the screen would take it, size limit included. Nothing when memory ran out or the decoding was stopped,
// which says nothing of the file.
std::optional<bool> StoredPictures::decodes(const Files& files, const std::string& file,
                                            const std::stop_token& stop) const {
    try {
        const std::optional<std::string> content = files.read(file);
        const bool decoded = content && graphics_.decodeContent(*content, stop, 0).has_value();
        if (stop.stop_requested()) return std::nullopt;
        return decoded;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace kettle
