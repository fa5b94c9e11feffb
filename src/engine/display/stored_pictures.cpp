#include "engine/display/stored_pictures.h"

#include <algorithm>

#include "engine/core/parallel.h"
#include "engine/display/graphics.h"

namespace kettle {

std::string drawnFileOf(const Files& files, const std::string& file, Directory directory,
                        std::string_view imageSuffix) {
    if (imageSuffix.empty()) return file;
    std::string fine = file;
    fine.insert(std::min(file.rfind('.'), file.size()), imageSuffix);
    return files.exists(fine, directory) ? fine : file;
}

std::vector<std::optional<std::string>> StoredPictures::drawable(const Files& files,
                                                                 const std::vector<std::string>& names) {
    std::vector<std::optional<std::string>> drawn(names.size());
    runSideBySide(names.size(), [&](std::size_t i) { drawn[i] = drawable(files, names[i]); });
    return drawn;
}

// A file whose save is on its way has no stamp: it is read from memory, and its verdict is not kept. Nor is
// the verdict on a file that has changed while it was being read.
std::optional<std::string> StoredPictures::drawable(const Files& files, const std::string& name) {
    std::string file = drawnFileOf(files, name, Directory::Documents, imageSuffix_);
    const std::optional<Files::FileStamp> before = files.stamp(file);
    std::optional<bool> verdict = before ? known(file, *before) : std::nullopt;
    if (!verdict) {
        verdict = decodes(files, file);
        if (verdict && before && files.stamp(file) == before) {
            const std::scoped_lock lock(mutex_);
            verdicts_.insert_or_assign(file, Verdict{*before, *verdict});
        }
    }
    return verdict.value_or(false) ? std::optional(std::move(file)) : std::nullopt;
}

std::optional<bool> StoredPictures::known(const std::string& file, const Files::FileStamp& stamp) const {
    const std::scoped_lock lock(mutex_);
    const auto found = verdicts_.find(file);
    if (found == verdicts_.end() || found->second.stamp != stamp) return std::nullopt;
    return found->second.drawable;
}

// As the screen would take it, size limit included. Nothing when memory ran out, which says nothing of the
// file.
std::optional<bool> StoredPictures::decodes(const Files& files, const std::string& file) const {
    try {
        const std::optional<std::string> content = files.read(file);
        return content && graphics_.decodeContent(*content).has_value();
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace kettle
