/*
 * Sends one network's commands to the library that the frame points to, under a function name
 * fixed at construction. For a Windows target the constructor points the frame at this object's
 * own bridge, and the destructor takes that pointer back. The frame's pointer is read again for
 * each command, so a change to it takes effect at once.
 */
#include "lib_ads/networks/native_commands.h"

#include "frame/frame.h"

namespace kettle::ads {

NativeCommands::NativeCommands(Frame& frame, std::string_view function)
    : frame_(frame), function_(function), bridge_(frame.engine.bus()) {
    if (frame.nilopa_settings.targetPlatform == "windows") frame.nilopaLib = &bridge_;
}

// Another instance may have put its own bridge there since, and that one has to stay.
NativeCommands::~NativeCommands() {
    if (frame_.nilopaLib == &bridge_) frame_.nilopaLib = nullptr;
}

// The operation keeps `this` and a view of the command, so the object and the text must both
// outlive it.
Adapter::Operation NativeCommands::sends(std::string_view command) const {
    return [this, command](const Hook&) { send(command); };
}

void NativeCommands::askLater(std::string_view command, Owner& owner,
                              std::function<void(bool)> listener) const {
    // The library looks for the callback behind the four arguments of a load.
    library().invoke(function_, Json::array({command, nullptr, nullptr, nullptr, nullptr}), owner,
                     [listener = std::move(listener)](const Json& answer) { listener(json::isSet(answer)); });
}

PluginLink NativeCommands::library() const {
    return PluginLink(frame_.nilopaLib);
}

}  // namespace kettle::ads
