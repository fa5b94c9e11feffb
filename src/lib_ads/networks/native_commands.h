#pragma once

#include <string_view>

#include "lib_ads/adapter.h"
#include "lib_ads/networks/lib_nilopa_win.h"
#include "lib_ads/networks/plugin_link.h"

namespace kettle::ads {

// One network's command function in the studio's native library: the way to the network where there is no
// plugin. In the Windows edition it puts the bridge in the library's place.
class NativeCommands {
public:
    NativeCommands(Frame& frame, std::string_view function);
    NativeCommands(const NativeCommands&) = delete;
    NativeCommands& operator=(const NativeCommands&) = delete;
    ~NativeCommands();

    [[nodiscard]] bool available() const { return static_cast<bool>(library()); }

    template <class... Args>
    void send(std::string_view command, const Args&... arguments) const {
        library().call(function_, command, arguments...);
    }
    // An operation that sends the bare command.
    [[nodiscard]] Adapter::Operation sends(std::string_view command) const;

    [[nodiscard]] bool ask(std::string_view command) const { return library().ask(function_, command); }
    // For a command that answers through a callback.
    void askLater(std::string_view command, Owner& owner, std::function<void(bool)> listener) const;

private:
    [[nodiscard]] PluginLink library() const;

    Frame& frame_;
    std::string_view function_;
    WindowsBridge bridge_;
};

}  // namespace kettle::ads
