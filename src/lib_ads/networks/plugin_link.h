#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "engine/native/plugin.h"

namespace kettle::ads {

// An id or another value that may be absent, as a plugin takes it.
template <class T>
Json orNull(const std::optional<T>& value) {
    return value ? Json(*value) : Json();
}

// A plugin that this build may lack. Without it, or without the operation, a call does nothing and a question
// is answered with no.
class PluginLink {
public:
    explicit PluginLink(Plugin* plugin) : plugin_(plugin) {}

    explicit operator bool() const { return plugin_ != nullptr; }
    [[nodiscard]] bool offers(std::string_view operation) const {
        return plugin_ != nullptr && plugin_->has(operation);
    }

    template <class... Args>
    Json call(std::string_view operation,
              const Args&... arguments) const {  // NOLINT(modernize-use-nodiscard)
        return offers(operation) ? plugin_->call(operation, arguments...) : Json();
    }
    template <class... Args>
    [[nodiscard]] bool ask(std::string_view operation, const Args&... arguments) const {
        return json::isSet(call(operation, arguments...));
    }

    // `arguments` is an array.
    Json invoke(std::string_view operation, const Json& arguments) const {  // NOLINT(modernize-use-nodiscard)
        return offers(operation) ? plugin_->invoke(operation, arguments) : Json();
    }
    void invoke(std::string_view operation, const Json& arguments, Owner& owner,
                Plugin::Reply listener) const {
        if (offers(operation)) plugin_->invoke(operation, arguments, owner, std::move(listener));
    }

private:
    Plugin* plugin_;
};

}  // namespace kettle::ads
