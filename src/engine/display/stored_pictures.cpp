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

std::vector<bool> StoredPictures::drawable(const Files& files, const std::vector<std::string>& names) {
    std::vector<char> verdicts(names.size());  // not bool, whose elements share their bytes
    runSideBySide(names.size(), [&](std::size_t i) { verdicts[i] = drawable(files, names[i]) ? 1 : 0; });
    return {verdicts.begin(), verdicts.end()};
}

// A file whose save is on its way has no stamp: it is read from memory, and its verdict is not kept. Nor is
// the verdict on a file that has changed while it was being read.
bool StoredPictures::drawable(const Files& files, const std::string& name) {
    const std::string file = drawnFileOf(files, name, Directory::Documents, imageSuffix_);
    const std::optional<Files::FileStamp> before = files.stamp(file);
    if (before) {
        if (const std::optional<bool> verdict = known(file, *before)) return *verdict;
    }
    const std::optional<bool> verdict = decodes(files, file);
    if (verdict && before && files.stamp(file) == before) {
        const std::scoped_lock lock(mutex_);
        verdicts_.insert_or_assign(file, Verdict{*before, *verdict});
    }
    return verdict.value_or(false);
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
