#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/directory.h"
#include "engine/io/json_fwd.h"

// Tables in the key/value text format: "key<=>value~" and, one level deep, "outer:inner<=>value~". Nothing is
// escaped.
namespace kettle {

class Engine;

// The pieces between the separators. An empty piece at the very start or the very end is left out.
std::vector<std::string> split(std::string_view text, std::string_view separator = " ");

// The file holds the old table or the new, whatever happens. False when it is still the old.
bool Save(const Engine& engine, const Json& table, std::string_view fileName = "data.txt");
// An object, in which values that read as booleans or numbers are those; nothing when there is no such file.
std::optional<Json> Load(const Engine& engine, std::string_view fileName = "data.txt",
                         Directory directory = Directory::Documents);

}  // namespace kettle
