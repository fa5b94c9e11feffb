#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/parallel.h"
#include "engine/io/directory.h"

namespace kettle {

// One file name and no more: not empty, no separator, no control character, no leading dot, not too long.
bool isPlainFileName(std::string_view name);

// The app's files, by names relative to one of its directories. A name that would lead out of the directory
// counts as a file that does not exist and cannot be written. Nothing here throws.
class Files {
public:
    // Its end waits until what has been written is on the disk.
    Files(std::string resources, std::string documents);

    [[nodiscard]] std::optional<std::string> pathFor(std::string_view name, Directory directory) const;
    [[nodiscard]] bool exists(std::string_view name, Directory directory = Directory::Documents) const;
    [[nodiscard]] std::optional<std::string> read(std::string_view name,
                                                  Directory directory = Directory::Documents) const;

    // These act in the documents directory and answer whether they succeeded.
    // NOLINTBEGIN(modernize-use-nodiscard): many callers have nothing to do about a failure.
    // Whatever happens meanwhile, the file holds its old content or the new. The new content reaches the
    // disk a moment later: a disk that is busy with others' writes can take a large part of a second for
    // that, which no frame can wait.
    bool write(std::string_view name, std::string_view content) const;
    bool remove(std::string_view name) const;
    // True also when the folder is there already.
    bool makeFolder(std::string_view name) const;
    // NOLINTEND(modernize-use-nodiscard)

private:
    std::string resources_;
    std::string documents_;
    mutable BackgroundWork syncs_;  // of what is on its way to the disk
};

}  // namespace kettle
