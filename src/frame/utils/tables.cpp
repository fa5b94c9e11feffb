/*
 * Reads and writes JSON through the engine's files, and prints it to the debug log. Failures come
 * back as empty or false answers, apart from the exception for an empty name in `fileExists`.
 * `print_r` sets up the indent, the depth and the output, and `printEntries` walks the nested
 * tables.
 */
#include "frame/utils/tables.h"

#include <limits>
#include <stdexcept>

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "frame/frame.h"

namespace kettle {
namespace {

constexpr const char* kIndent = "    ";

// Prints one line for each plain entry and calls itself for nested tables. The array [5, [6]]
// gives "[1] => 5", "[2] => table{", an indented "[1] => 6" and "}"; arrays are numbered from 1.
// `levels` falls by one with each nesting, and at 1 a nested table is printed as the bare word
// "table".
void printEntries(const Json& table, const std::string& indent, int levels,
                  const std::function<void(const std::string&)>& print) {
    int position = 0;
    for (const auto& entry : table.items()) {
        const std::string start =
            indent + "[" + (table.is_array() ? std::to_string(++position) : entry.key()) + "] => ";
        if (!entry.value().is_structured()) {
            print(start + json::textForm(entry.value()));
        } else if (levels <= 1) {
            print(start + "table");
        } else {
            print(start + "table{");
            printEntries(entry.value(), indent + kIndent, levels - 1, print);
            print(indent + "}");
        }
    }
}

}  // namespace

bool Tables::fileExists(std::string_view fileName, Directory directory) const {
    if (fileName.empty()) throw std::invalid_argument("fileName is missing");
    return frame_.engine.files().exists(fileName, directory);
}

std::optional<Json> Tables::loadTable(std::string_view fileName, Directory directory) const {
    const auto text = frame_.engine.files().read(fileName, directory);
    return text ? json::decode(*text) : std::nullopt;
}

bool Tables::saveTable(const Json& value, std::string_view fileName) const {
    return frame_.engine.files().write(fileName, json::encode(value));
}

void Tables::saveSession() const {
    // Replaces the whole file with the present session, so changes must be made in the session
    // before the call.
    saveTable(frame_.session.toJson(), frame_.nilopa_settings.session_data_file);
}

void Tables::print_r(const Json& value, const std::string& prefix, std::optional<int> depthLimit,
                     SourcePlace place) const {
    if (!frame_.nilopa_settings.debug) return;
    // Hands `place` on with each line, so the lines of a table are all logged under the same
    // place.
    const auto print = [&](const std::string& line) { frame_.engine.log().print(line, place); };
    const std::string indent = prefix.empty() ? "" : prefix + kIndent;
    if (value.is_structured()) {
        // Without a limit the whole depth is printed. A limit of 0 acts like 1, since the top
        // level is printed in either case.
        printEntries(value, indent, depthLimit.value_or(std::numeric_limits<int>::max()), print);
    } else {
        print(indent + json::textForm(value));
    }
}

Json Tables::copy_table(const Json& value) {
    // Returning by value makes the copy, nested tables included.
    return value;
}

std::optional<Json> Tables::merge_tables(const Json& base, const Json& overrides) {
    if (!base.is_object() || !overrides.is_object()) return std::nullopt;
    Json merged = base;
    // Replaces whole entries and does not merge nested objects: {"a": {"x": 1}, "b": 2} with {"a":
    // {"y": 3}} gives {"a": {"y": 3}, "b": 2}.
    merged.update(overrides);
    return merged;
}

}  // namespace kettle
