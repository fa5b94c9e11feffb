/*
 * Reads a list in either stored form; numbered members end at the first gap, so "1", "2" and "4"
 * give two entries.
 */
#include "services/promotion/stored_list.h"

#include <string>

#include "engine/io/json.h"

namespace kettle::promotion {

std::vector<Json> entriesOf(const Json& list) {
    if (list.is_array()) return list.get<std::vector<Json>>();
    std::vector<Json> entries;
    for (int index = 1; list.contains(std::to_string(index)); ++index) {
        entries.push_back(list.at(std::to_string(index)));
    }
    return entries;
}

}  // namespace kettle::promotion
