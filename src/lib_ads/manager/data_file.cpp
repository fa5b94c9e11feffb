/*
 * Keeps a JSON object in memory, with optional categories one level down, and writes it to disk
 * after each set_data.
 */
#include "lib_ads/manager/data_file.h"

#include "frame/frame.h"

namespace kettle::ads {
namespace {

constexpr std::string_view kFileName = "lib_ads_data.json";

}  // namespace

void DataFile::load_data_file() {
    if (!frame_.utils.fileExists(kFileName)) return;
    const std::optional<Json> stored = frame_.utils.loadTable(kFileName);
    // A file that holds no object counts as empty, whereas a missing file leaves data_ unchanged.
    data_ = stored && stored->is_object() ? *stored : Json::object();
}

void DataFile::save_data_file() const {
    frame_.utils.saveTable(data_, kFileName);
}

const Json& DataFile::get_data(std::string_view key, std::string_view category) const {
    const Json& table = category.empty() ? data_ : json::field(data_, category);
    if (table.is_null()) log_("no data for category: " + std::string(category));
    // This is a reference, so use it before data_ changes.
    return json::field(table, key);
}

void DataFile::set_data(const std::string& key, Json value, const std::string& category) {
    Json& table = category.empty() ? data_ : data_[category];
    // A plain value stored under the category's name is replaced by a table.
    if (!table.is_object()) {
        log_("create category: " + category);
        table = Json::object();
    }
    table[key] = std::move(value);
    save_data_file();
}

void DataFile::forgetTables() {
    // Arrays go too: {"a": 1, "b": {}, "c": [2]} becomes {"a": 1}. The file keeps them until the
    // next save.
    std::erase_if(data_.get_ref<Json::object_t&>(),
                  [](const auto& entry) { return entry.second.is_structured(); });
}

}  // namespace kettle::ads
