#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/io/directory.h"
#include "engine/io/json_fwd.h"

namespace kettle {

struct Frame;

// JSON values in files, and in the debug log.
class Tables {
public:
    explicit Tables(Frame& frame) : frame_(frame) {}

    // Throws when the name is empty.
    [[nodiscard]] bool fileExists(std::string_view fileName,
                                  Directory directory = Directory::Documents) const;
    // Nothing when the file is missing or is no JSON.
    [[nodiscard]] std::optional<Json> loadTable(std::string_view fileName,
                                                Directory directory = Directory::Documents) const;
    // The file holds the old table or the new, whatever happens. False when it is still the old.
    bool saveTable(const Json& value, std::string_view fileName) const;  // NOLINT(modernize-use-nodiscard)
    void saveSession() const;

    // Prints only in debug builds.
    void print_r(const Json& value, const std::string& prefix = "", std::optional<int> depthLimit = {},
                 SourcePlace place = SourcePlace::here()) const;

    static Json copy_table(const Json& value);
    // Nothing unless both are objects.
    static std::optional<Json> merge_tables(const Json& base, const Json& overrides);

private:
    Frame& frame_;
};

}  // namespace kettle
