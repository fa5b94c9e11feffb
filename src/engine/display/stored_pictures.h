#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/directory.h"
#include "engine/io/files.h"

namespace kettle {

class Graphics;

// The file that a picture of that name is drawn from: on a fine screen the one with the image suffix before
// its extension, when there is one.
std::string drawnFileOf(const Files& files, const std::string& file, Directory directory,
                        std::string_view imageSuffix);

// Tells which pictures in the documents can be drawn, by decoding the files that they would be drawn from in
// full. A verdict is kept for as long as its file stays as it is, so that a long list is decoded once a run
// and each later look costs a glance at the disk a file. Any thread may ask.
class StoredPictures {
public:
    StoredPictures(Graphics& graphics, std::string imageSuffix)
        : graphics_(graphics), imageSuffix_(std::move(imageSuffix)) {}

    // The names side by side; for each, the file that it would be drawn from, when that can be drawn. A
    // file that cannot be drawn is no error here: it is what is being looked for.
    [[nodiscard]] std::vector<std::optional<std::string>> drawable(const Files& files,
                                                                   const std::vector<std::string>& names);

private:
    struct Verdict {
        Files::FileStamp stamp;
        bool drawable;
    };

    [[nodiscard]] std::optional<std::string> drawable(const Files& files, const std::string& name);
    [[nodiscard]] std::optional<bool> known(const std::string& file, const Files::FileStamp& stamp) const;
    [[nodiscard]] std::optional<bool> decodes(const Files& files, const std::string& file) const;

    Graphics& graphics_;
    const std::string imageSuffix_;
    mutable std::mutex mutex_;
    std::map<std::string, Verdict> verdicts_;  // by file
};

}  // namespace kettle
