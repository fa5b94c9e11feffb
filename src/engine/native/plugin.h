#pragma once

#include <functional>
#include <string_view>

#include "engine/io/json.h"

namespace kettle {

class Owner;

// A native plugin: named operations with JSON arguments. What it has to say of its own accord it sends as
// events on the bus.
class Plugin {
public:
    using Reply = std::function<void(const Json&)>;

    virtual ~Plugin() = default;

    [[nodiscard]] virtual bool has(std::string_view operation) const = 0;

    // An operation that the plugin lacks does nothing and answers null.
    template <class... Args>
    Json call(std::string_view operation, const Args&... arguments) {
        Json list = Json::array();
        (list.push_back(Json(arguments)), ...);
        return invoke(operation, list);
    }

    // `arguments` is an array.
    virtual Json invoke(std::string_view operation, const Json& arguments) = 0;
    // For an operation that also takes a listener. It is called in later steps, while the owner lives.
    virtual Json invoke(std::string_view operation, const Json& arguments, Owner& owner, Reply listener) = 0;
};

}  // namespace kettle
