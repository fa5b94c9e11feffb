#pragma once

#include <string>
#include <string_view>

#include "engine/io/json.h"
#include "frame/logger.h"

namespace kettle::ads {

// What the ad manager remembers from run to run. Every change is saved at once.
class DataFile {
public:
    DataFile(const Frame& frame, const Logger& log) : frame_(frame), log_(log) {}

    void load_data_file();
    void save_data_file() const;

    // Null when there is no such value.
    [[nodiscard]] const Json& get_data(std::string_view key, std::string_view category = {}) const;
    void set_data(const std::string& key, Json value, const std::string& category = {});
    // Drops the stamps and counters from memory only.
    void forgetTables();

private:
    const Frame& frame_;
    const Logger& log_;
    Json data_ = Json::object();
};

}  // namespace kettle::ads
